#pragma once

#include "protocol/CloudError.h"
#include "protocol/Query.h"
#include "protocol/Value.h"
#include "protocol/WriteBatch.h"

/// The protocol's names that callers of the cloud use.
namespace tendrio::cloud {

using protocol::CloudError;
using protocol::Comparison;
using protocol::ErrorCode;
using protocol::Filter;
using protocol::List;
using protocol::Map;
using protocol::Order;
using protocol::Query;
using protocol::ServerTimestamp;
using protocol::Timestamp;
using protocol::Value;
using protocol::WriteBatch;

} // namespace tendrio::cloud
