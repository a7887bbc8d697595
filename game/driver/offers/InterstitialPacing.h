#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "game/core/config/OfferConfig.h"
#include "platform/base/Handle.h"

namespace tendrio::game {

class GameContext;

/// Decides after each finished run whether an interstitial ad is due, and shows it then or arms it for the retry
/// button. A rewarded ad counts as one. The count starts over with every launch.
class InterstitialPacing : public Tracked {
public:
    explicit InterstitialPacing(GameContext& game) : _game(game) {}

    void OnRunEndedForInterstitial();
    /// `then` runs after the armed ad, or at once when there is none.
    void ShowArmedThen(std::function<void()> then);
    void Disarm() { _pendingOnRetry = false; }

private:
    InterstitialAdConfig GetActiveInterstitialConfig() const;
    bool EvaluateInterstitialEligibility(const InterstitialAdConfig& config) const;
    void TriggerInterstitial(std::string_view placement, std::function<void()> onFinished);

    GameContext& _game;
    /// None before the first ad.
    std::optional<int> _runsSinceLastAd;
    bool _pendingOnRetry = false;
};

} // namespace tendrio::game
