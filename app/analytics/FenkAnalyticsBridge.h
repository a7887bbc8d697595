#pragma once

#include "game/core/services/IAnalyticsService.h"
#include "platform/sdk/analytics/IAnalyticsClient.h"

namespace tendrio::app {

/// Serves the game's analytics hook from the AnalyticsService, and does nothing while there is none. One bridge serves
/// one game scene. It also keeps the device's count of runs in step with the player's cloud preferences.
class FenkAnalyticsBridge : public game::IAnalyticsService {
public:
    using Text = std::string_view;

    /// Before the first scene.
    static void Install();

    void RunStarted(Text mode, int levelId, Text startType, int bestScore, int runCount, int seed) override;
    void RunEnded(const game::RunSummary& summary) override;
    void CurrencyGained(game::Currency currency, std::int64_t amount, Text source, Text exchangeType) override;
    void CurrencySpent(game::Currency currency, std::int64_t amount, Text source, Text exchangeType) override;
    void PowerUpPurchased(Text purchaseType, Text powerUpId, int levelId, int amount, Text abVariant,
                          Text abName) override;
    void FeatureUnlocked(Text featureName, Text introductionType) override;
    void ScoreSubmitted(Text mode, int score, Text submitStatus, int rankAfter) override;
    void ScreenShown(Text screen, Text source, bool automatic) override;
    void ButtonClick(Text button, Text source) override;
    void UserSetFlag(Text flagId, Text source) override;
    void PopUpShown(Text content, Text result, Text source, Text type) override;
    void RateUsShown(Text triggerSource, int showNumber) override;
    void RateUsSkipped() override;
    void RateUsRated(int rating, Text destination) override;
    void FtueStepIntroduced(int step, int levelId) override;
    void FtueStepCompleted(int step, int levelId, Text status) override;
    void IntroVideoStarted() override;
    void IntroVideoFinished(Text cause) override;
    void SkinClicked(Text skinId, Text skinStatus) override;
    void SkinOfferShown(Text skinId, int price) override;
    void SkinEquipped(Text skinId) override;
    void SkinUnlocked(Text skinId, Text unlockType) override;
    void SetUserProperty(Text name, Text value) override;

private:
    /// Gives the count to report: the cloud's, when this is the first run and the cloud knows of more.
    int SyncLifetimeRuns(int runCount);

    bool _hasSyncedLifetimeRuns = false;
};

} // namespace tendrio::app
