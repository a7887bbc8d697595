#pragma once

#include <string>

#include "platform/base/Event.h"

namespace tendrio {

enum class AdFormat { Rewarded, Interstitial };

struct MediatedAd {
    std::string placement;
    std::string networkName;
    /// In US dollars.
    double revenue = 0;
};

struct MediationError {
    int code = 0;
    std::string message;
};

struct MediationConfiguration {
    bool isSuccessfullyInitialized = false;
};

/// What happens to the ads of one format. A load ends in Loaded or LoadFailed. A show ends in Hidden or DisplayFailed,
/// and its reward comes before Hidden.
struct AdCallbacks {
    Event<> Loaded;
    Event<const MediationError&> LoadFailed, DisplayFailed;
    Event<const MediatedAd&> Displayed, RevenuePaid, RewardReceived, Hidden;
};

/// The service that fetches ads from the networks and shows them. It answers on the main thread, in a later frame.
class IAdMediation {
public:
    virtual ~IAdMediation() = default;

    virtual void InitializeSdk() = 0;
    Event<MediationConfiguration> SdkInitialized;

    virtual AdCallbacks& Callbacks(AdFormat format) = 0;
    virtual void Load(AdFormat format, const std::string& unitId) = 0;
    virtual bool IsReady(AdFormat format, const std::string& unitId) const = 0;
    virtual void Show(AdFormat format, const std::string& unitId, const std::string& placement) = 0;

    virtual void ShowMediationDebugger() = 0;
};

} // namespace tendrio
