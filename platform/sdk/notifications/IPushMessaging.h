#pragma once

#include <string>
#include <string_view>

#include "platform/async/Task.h"
#include "platform/base/Event.h"

namespace tendrio {

/// Messages that a server pushes to this installation, which it addresses by a token.
class IPushMessaging {
public:
    virtual ~IPushMessaging() = default;

    /// Registers the installation; TokenReceived follows.
    virtual void Start() = 0;
    virtual Task<std::string> GetToken() = 0;

    Event<std::string_view> TokenReceived;
    /// With the message's ID.
    Event<std::string_view> MessageReceived;
};

} // namespace tendrio
