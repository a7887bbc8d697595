#pragma once

#include <array>
#include <vector>

#include "platform/async/Task.h"
#include "platform/scene/Template.h"
#include "platform/sdk/ads/IAdMediation.h"

namespace tendrio {

/// A desktop's ad mediation: it shows the game's own ads in turn, one at a time, and earns nothing.
class HouseAds : public IAdMediation, public Tracked {
public:
    static constexpr const char* NetworkName = "House";
    static constexpr float RewardedSeconds = 6;
    static constexpr float InterstitialSeconds = 4;

    /// One ad unit as it stands.
    struct Unit {
        std::string id;
        bool loaded = false;
        int requests = 0, impressions = 0;
        /// For tests: so many of the next loads, and of the next shows, fail.
        int loadsToFail = 0, showsToFail = 0;
        AdCallbacks callbacks;
    };

    static HouseAds& Instance();

    /// Each has a HouseAdView on its root.
    std::vector<Template> Ads;
    Template Debugger;
    /// For tests.
    bool failsToStart = false;

    Unit& UnitOf(AdFormat format) { return _units[static_cast<std::size_t>(format)]; }

    void InitializeSdk() override;
    AdCallbacks& Callbacks(AdFormat format) override { return UnitOf(format).callbacks; }
    void Load(AdFormat format, const std::string& unitId) override;
    bool IsReady(AdFormat format, const std::string& unitId) const override;
    void Show(AdFormat format, const std::string& unitId, const std::string& placement) override;
    void ShowMediationDebugger() override;

private:
    Task<> AnswerStart();
    Task<> AnswerLoad(AdFormat format);
    Task<> Refuse(AdFormat format, MediationError error);
    Task<> Play(AdFormat format, MediatedAd ad);

    std::array<Unit, 2> _units;
    std::size_t _nextAd = 0;
    bool _showing = false;
};

} // namespace tendrio
