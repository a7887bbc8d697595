#pragma once

#include <optional>

#include "game/core/config/OfferConfig.h"
#include "game/core/sim/GameplayDifficulty.h"

namespace tendrio::game {

/// Values of the remote configuration that outrank GameConfig. Each is absent when none is set for this player, and
/// has a mark that tells its A/B test when the player has actually met the tuned feature.
class IRemoteTuning {
public:
    virtual ~IRemoteTuning() = default;

    virtual std::optional<int> TryGetEnergyPickupsPerSet() = 0;
    virtual void MarkEnergyVariantExposed() = 0;

    virtual std::optional<float> TryGetShieldInvincibleSeconds() = 0;
    virtual void MarkShieldInvincibleVariantExposed() = 0;

    virtual std::optional<SpecialOfferVariant> TryGetSpecialOfferVariant() = 0;
    virtual void MarkSpecialOfferVariantExposed() = 0;

    virtual std::optional<GameplayDifficulty> TryGetGameplayDifficulty() = 0;
    virtual void MarkGameplayDifficultyExposed() = 0;

    /// In gems.
    virtual std::optional<int> TryGetChallengerModePrice() = 0;
    virtual void MarkChallengerPriceExposed() = 0;

    /// In gems.
    virtual std::optional<int> TryGetProfileEditPrice() = 0;
    virtual void MarkProfileEditPriceExposed() = 0;

    virtual std::optional<InterstitialAdConfig> TryGetInterstitialAdConfig() = 0;
    virtual void MarkInterstitialAdConfigExposed() = 0;
};

} // namespace tendrio::game
