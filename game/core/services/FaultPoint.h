#pragma once

#include "platform/base/FaultPoint.h"

namespace tendrio::game {

using tendrio::FaultPoint;

} // namespace tendrio::game
