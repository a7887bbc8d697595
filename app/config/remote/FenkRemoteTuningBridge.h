#pragma once

#include <string>

#include "game/core/services/IRemoteTuning.h"
#include "platform/base/Log.h"

namespace tendrio::app {

/// The game's remote tuning, answered from `RemoteConfigService`: by its parameter, or before that is made by the
/// fetched value. It declines whatever is missing or out of range, never throws, and explains itself in the log.
class FenkRemoteTuningBridge : public game::IRemoteTuning {
public:
    /// Has the game's hook make a bridge for each caller. Call it before the first scene.
    static void Install();

    std::optional<int> TryGetEnergyPickupsPerSet() override;
    void MarkEnergyVariantExposed() override;
    std::optional<float> TryGetShieldInvincibleSeconds() override;
    void MarkShieldInvincibleVariantExposed() override;
    std::optional<game::SpecialOfferVariant> TryGetSpecialOfferVariant() override;
    void MarkSpecialOfferVariantExposed() override;
    std::optional<game::GameplayDifficulty> TryGetGameplayDifficulty() override;
    void MarkGameplayDifficultyExposed() override;
    std::optional<int> TryGetChallengerModePrice() override;
    void MarkChallengerPriceExposed() override;
    std::optional<int> TryGetProfileEditPrice() override;
    void MarkProfileEditPriceExposed() override;
    std::optional<game::InterstitialAdConfig> TryGetInterstitialAdConfig() override;
    void MarkInterstitialAdConfigExposed() override;

private:
    template <class Setting>
    auto TryGet(const Setting& setting) -> std::optional<typename Setting::Value>;
    /// Passes over a message that repeats the one before it.
    void LogOnce(LogLevel level, std::string message);

    std::string _lastLogged;
};

} // namespace tendrio::app
