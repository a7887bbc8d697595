#pragma once

#include "protocol/CloudError.h"
#include "protocol/Link.h"
#include "protocol/Path.h"
#include "protocol/Value.h"

/// The protocol's names that the whole server speaks in.
namespace tendrio::server {

using protocol::Channel;
using protocol::CloudError;
using protocol::ErrorCode;
using protocol::Link;
using protocol::List;
using protocol::Map;
using protocol::Segments;
using protocol::Timestamp;
using protocol::Value;

} // namespace tendrio::server
