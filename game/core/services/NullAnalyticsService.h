/*
 * Implements the analytics interface with empty bodies, so that callers can report without testing
 * for a null service. It holds no state, so one object can serve any number of callers, and the
 * order of calls doesn't matter. A method added to the interface needs an empty override here too,
 * or this class becomes abstract and can't be created.
 */
#pragma once

#include "game/core/services/IAnalyticsService.h"

namespace tendrio::game {

/// Stands in when no analytics provider is installed.
class NullAnalyticsService : public IAnalyticsService {
public:
    // The parameters stay unnamed so that the empty bodies raise no warnings about unused ones.
    void RunStarted(std::string_view, int, std::string_view, int, int, int) override {}
    // The summary is neither read nor copied, so the cost of a report is what the caller spends on
    // filling it.
    void RunEnded(const RunSummary&) override {}
    void CurrencyGained(Currency, std::int64_t, std::string_view, std::string_view) override {}
    void CurrencySpent(Currency, std::int64_t, std::string_view, std::string_view) override {}
    void PowerUpPurchased(std::string_view, std::string_view, int, int, std::string_view, std::string_view) override {}
    void FeatureUnlocked(std::string_view, std::string_view) override {}
    void ScoreSubmitted(std::string_view, int, std::string_view, int) override {}
    void ScreenShown(std::string_view, std::string_view, bool) override {}
    void ButtonClick(std::string_view, std::string_view) override {}
    void UserSetFlag(std::string_view, std::string_view) override {}
    void PopUpShown(std::string_view, std::string_view, std::string_view, std::string_view) override {}
    void RateUsShown(std::string_view, int) override {}
    void RateUsSkipped() override {}
    void RateUsRated(int, std::string_view) override {}
    void FtueStepIntroduced(int, int) override {}
    void FtueStepCompleted(int, int, std::string_view) override {}
    void IntroVideoStarted() override {}
    void IntroVideoFinished(std::string_view) override {}
    void SkinClicked(std::string_view, std::string_view) override {}
    void SkinOfferShown(std::string_view, int) override {}
    void SkinEquipped(std::string_view) override {}
    void SkinUnlocked(std::string_view, std::string_view) override {}
    void SetUserProperty(std::string_view, std::string_view) override {}
};

} // namespace tendrio::game
