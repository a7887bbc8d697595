#pragma once

#include <functional>

#include "platform/base/Handle.h"

namespace tendrio::game {

/// A caller's callback, which may be empty, made to do nothing once the service is disposed or destroyed.
template <class... Parameters>
std::function<void(Parameters...)> UntilDisposed(const Tracked& service, std::function<void(Parameters...)> callback) {
    if (!callback) return nullptr;
    return WhileAlive(service, std::move(callback));
}

} // namespace tendrio::game
