/*
 * Builds the message of the error thrown when a dead `Handle` is dereferenced.
 */
#include "platform/base/Handle.h"

#include "platform/base/TypeName.h"

namespace tendrio {

DeadHandleError::DeadHandleError(const std::type_info& type)
    : std::logic_error("The " + TypeName(type) + " was never set or has been destroyed") {}

} // namespace tendrio
