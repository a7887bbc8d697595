/*
 * Declares the record of a finished run and the abstract receiver for what happens in play, in the
 * economy, in the menus and during onboarding. Calls return nothing and take no callback, so game
 * code can't learn from here whether a report arrived. Most texts come in as views that the
 * receiver doesn't own, while RunSummary owns its strings and can be copied and kept.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/services/Currency.h"

namespace tendrio::game {

/// The analytics record of one finished run.
struct RunSummary {
    std::string mode;
    int levelId = 0;
    std::string status;
    // Absent means that no reason applies, which stays distinct from an empty text.
    std::optional<std::string> failReason;
    float durationSec = 0;
    int score = 0;
    int distanceM = 0;
    int starsCollected = 0;
    int maxCombo = 0;
    int shieldsCollected = 0;
    int hazardHits = 0;
    bool personalBestReached = false;
    int totalRevive = 0;     ///< Paid and special-offer revives together.
    int energyCollected = 0; ///< Bottles.
    int energyUsed = 0;      ///< Star modes.
    int invincibilityUsed = 0;
    int rewindTrapUsed = 0; ///< Chrono rewinds suffered.
    int starBombCollected = 0;
    int position = 0; ///< The place in a challenger race, else 0.
};

/// Hears what the player does; every call is fire-and-forget. The texts come from AnalyticsVocabulary.h.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;

    // A run seed can be negative, since FenkSim draws its random ones from both halves of the int
    // range, so a negative value doesn't mean that none is known.
    virtual void RunStarted(std::string_view mode, int levelId, std::string_view startType, int bestScore, int runCount,
                            int seed) = 0;
    // The reference is good for the length of the call; an implementation that sends later has to
    // copy the summary first.
    virtual void RunEnded(const RunSummary& summary) = 0;
    virtual void CurrencyGained(Currency currency, std::int64_t amount, std::string_view source,
                                std::string_view exchangeType) = 0;
    virtual void CurrencySpent(Currency currency, std::int64_t amount, std::string_view source,
                               std::string_view exchangeType) = 0;
    virtual void PowerUpPurchased(std::string_view purchaseType, std::string_view powerUpId, int levelId, int amount,
                                  std::string_view abVariant, std::string_view abName) = 0;
    virtual void FeatureUnlocked(std::string_view featureName, std::string_view introductionType) = 0;
    virtual void ScoreSubmitted(std::string_view mode, int score, std::string_view submitStatus, int rankAfter) = 0;
    virtual void ScreenShown(std::string_view screen, std::string_view source, bool automatic) = 0;
    virtual void ButtonClick(std::string_view button, std::string_view source) = 0;
    virtual void UserSetFlag(std::string_view flagId, std::string_view source) = 0;
    // Four texts of the same type stand side by side, so the compiler can't catch two that are
    // swapped: keep to content, result, source, type.
    virtual void PopUpShown(std::string_view content, std::string_view result, std::string_view source,
                            std::string_view type) = 0;
    virtual void RateUsShown(std::string_view triggerSource, int showNumber) = 0;
    virtual void RateUsSkipped() = 0;
    virtual void RateUsRated(int rating, std::string_view destination) = 0;
    virtual void FtueStepIntroduced(int step, int levelId) = 0;
    virtual void FtueStepCompleted(int step, int levelId, std::string_view status) = 0;
    virtual void IntroVideoStarted() = 0;
    virtual void IntroVideoFinished(std::string_view cause) = 0;
    virtual void SkinClicked(std::string_view skinId, std::string_view skinStatus) = 0;
    virtual void SkinOfferShown(std::string_view skinId, int price) = 0;
    virtual void SkinEquipped(std::string_view skinId) = 0;
    virtual void SkinUnlocked(std::string_view skinId, std::string_view unlockType) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
};

} // namespace tendrio::game
