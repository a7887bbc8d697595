#pragma once

#include "game/core/services/IAdsService.h"

namespace tendrio::app {

/// Serves the game's ads hook from the AdsService. It never fails the game: without the service nothing is ready and
/// every show answers at once. An answer may come after the bridge and the game's scene are gone.
class FenkAdsBridge : public game::IAdsService {
public:
    /// Before the first scene.
    static void Install();

    bool RewardedReady() const override;
    void ShowRewarded(std::string_view placement, std::function<void(bool earned)> onFinished) override;
    bool InterstitialReady() const override;
    void ShowInterstitial(std::string_view placement, std::function<void()> onFinished) override;
};

} // namespace tendrio::app
