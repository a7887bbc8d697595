#pragma once

#include "platform/sdk/notifications/IPushMessaging.h"

namespace tendrio {

/// A desktop's push messaging: the installation has a token, which no server knows, so no message arrives.
class LocalPushMessaging : public IPushMessaging {
public:
    static LocalPushMessaging& Instance();

    /// For tests: there is no token to be had.
    bool fails = false;

    void Start() override;
    Task<std::string> GetToken() override;
};

} // namespace tendrio
