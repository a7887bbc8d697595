/*
 * Carries the game's analytics calls over to AnalyticsService, turning their plain texts and
 * currencies into the enums and item definitions that the service takes. The service is looked up
 * anew for each call, and an event that finds none is dropped, not kept for later. Events without
 * a service method of their own go through Submit under a literal name. Text that matches no
 * enumerator falls back to a default or, for features, goes out as it came. The one piece of state
 * used here is the flag that limits the cloud comparison of the run count to the first sync.
 */
#include "app/analytics/FenkAnalyticsBridge.h"

#include "app/analytics/AnalyticsService.h"
#include "app/data/prefs/FirestorePrefsService.h"
#include "app/shop/items/GameItemIds.h"
#include "app/shop/items/ItemsService.h"
#include "framework/injection/DependencyLocator.h"
#include "game/core/services/AnalyticsVocabulary.h"
#include "game/core/services/ProviderHooks.h"
#include "game/core/services/SaveKeys.h"
#include "platform/base/Math.h"
#include "platform/device/Device.h"

namespace tendrio::app {
namespace {

constexpr const char* CloudLifetimeRunsKey = "lifetime_runs";

// Gives null both when no service is registered and when the registered one is no longer alive, so
// callers need just one check.
AnalyticsService* Service() {
    AnalyticsService* service = DependencyLocator::TryResolve<AnalyticsService>();
    return service && service->IsAlive() ? service : nullptr;
}

void Submit(std::string_view name, AnalyticsParameters parameters) {
    if (auto* service = Service()) service->SubmitEvent(name, std::move(parameters));
}

// Null when there is no items service or it has no currency item under that ID; the callers then
// send nothing.
const CurrencyItemDefinition* ItemOf(game::Currency currency) {
    const ItemsService* items = DependencyLocator::TryResolve<ItemsService>();
    return items ? items->TryGet<CurrencyItemDefinition>(CurrencyItemId(currency)) : nullptr;
}

// Victory is tested first and becomes success. Other statuses are matched by name, so "quit" gives
// quit, and a status that matches none counts as fail.
LevelCompleteStatus StatusOf(const game::RunSummary& run) {
    if (run.status == game::AnalyticsRunStatus::Victory) return LevelCompleteStatus::success;
    return ParseEnum<LevelCompleteStatus>(run.status).value_or(LevelCompleteStatus::fail);
}

} // namespace

void FenkAnalyticsBridge::Install() {
    // Registers a factory, so a bridge is made when the hook calls it, not here.
    game::FenkAnalyticsHook::SetProvider([] { return std::make_shared<FenkAnalyticsBridge>(); });
}

// Returns the run count to report. The first sync can raise it to the cloud's count: with 3 stored
// on the device and 40 in the cloud, 40 is stored and returned. Later calls just write runCount to
// the cloud.
int FenkAnalyticsBridge::SyncLifetimeRuns(int runCount) {
    auto* prefs = DependencyLocator::TryResolve<FirestorePrefsService>();
    // Leaves the flag alone, so the comparison still takes place once the prefs service can be
    // found.
    if (!prefs) return runCount;
    try {
        if (!std::exchange(_hasSyncedLifetimeRuns, true)) {
            // The cloud holds 64 bits and the device an int, so a larger count is clamped. A
            // missing key reads as 0, which raises no count of 0 or more.
            const int cloudCount = SaturatingCast<int>(prefs->Read<std::int64_t>(CloudLifetimeRunsKey, 0));
            if (Device::Prefs().GetInt(game::SaveKeys::SAVE_LIFETIME_RUNS, 0) < cloudCount) {
                Device::Prefs().SetInt(game::SaveKeys::SAVE_LIFETIME_RUNS, cloudCount);
                Device::Prefs().Save();
                runCount = cloudCount;
            }
        }
        // Comes after the comparison: written earlier, a new installation's low count would
        // replace the higher one that is about to be read.
        prefs->Set<std::int64_t>(CloudLifetimeRunsKey, runCount);
    } catch (...) {
        // A failed sync costs only the sync: the count reached so far is still returned and the
        // run is still reported.
        Log::Warning("[AnalyticsBridge] Failed to sync run_count to the document database: {}", MessageOf());
    }
    return runCount;
}

void FenkAnalyticsBridge::RunStarted(Text, int levelId, Text startType, int bestScore, int runCount, int seed) {
    // Runs before the service is looked up, so the count is synced even when the event itself is
    // dropped.
    const int syncedCount = SyncLifetimeRuns(runCount);
    const auto type = ParseEnum<LevelStartType>(startType).value_or(LevelStartType::first_play);
    if (auto* service = Service()) service->SendLevelStartedEvent(levelId, type, bestScore, syncedCount, seed);
}

void FenkAnalyticsBridge::RunEnded(const game::RunSummary& summary) {
    // A negative duration becomes 0, and one too long for an int is clamped.
    const int wholeSeconds = SaturatingCast<int>(std::max(summary.durationSec, 0.0f));
    if (auto* service = Service()) service->SendLevelCompletedEvent(summary, StatusOf(summary), wholeSeconds);
}

void FenkAnalyticsBridge::CurrencyGained(game::Currency currency, std::int64_t amount, Text source, Text exchangeType) {
    const CurrencyItemDefinition* item = ItemOf(currency);
    // The amount is a positive change, and zero or less sends nothing. The service works the
    // earlier balance out from the present one, so the game must call this after adding the
    // currency.
    if (amount > 0 && item && Service()) Service()->SendCurrencyGainedEvent(*item, amount, source, exchangeType);
}

void FenkAnalyticsBridge::CurrencySpent(game::Currency currency, std::int64_t amount, Text source, Text exchangeType) {
    const CurrencyItemDefinition* item = ItemOf(currency);
    // Spending is also given as a positive amount: 50 spent arrives as 50, and -50 would be
    // dropped. The currency must already have been taken from the inventory.
    if (amount > 0 && item && Service()) Service()->SendCurrencySpentEvent(*item, amount, source, exchangeType);
}

void FenkAnalyticsBridge::PowerUpPurchased(Text purchaseType, Text powerUpId, int levelId, int amount, Text abVariant,
                                           Text abName) {
    Submit("power_up_purchase", {{"purchase_type", purchaseType},
                                 {"power_up_id", powerUpId},
                                 {"level_id", levelId},
                                 {"amount", amount},
                                 {"ab_variant", abVariant},
                                 {"ab_name", abName}});
}

void FenkAnalyticsBridge::FeatureUnlocked(Text featureName, Text introductionType) {
    const auto feature = ParseEnum<FeatureName>(featureName);
    // An unknown feature keeps both of its texts, so a new one can be reported before FeatureName
    // lists it. A known one, such as "pvp_mode", goes out as inlevel whatever introductionType
    // says.
    if (!feature) return Submit("feature_unlocked", {{"name", featureName}, {"introduction_type", introductionType}});
    if (auto* service = Service()) service->SendFeatureUnlockedEvent(*feature, FeatureIntroductionType::inlevel);
}

void FenkAnalyticsBridge::ScoreSubmitted(Text mode, int score, Text submitStatus, int rankAfter) {
    AnalyticsParameters parameters{{"mode", mode}, {"score", score}, {"submit_status", submitStatus}};
    // A rank of 0 or below means there is none to report, and the parameter is left out instead of
    // being sent as 0.
    if (rankAfter > 0) parameters.emplace_back("rank_after", rankAfter);
    Submit("score_submitted", std::move(parameters));
}

void FenkAnalyticsBridge::ScreenShown(Text screen, Text source, bool automatic) {
    const auto landType = automatic ? ScreenLandType::land : ScreenLandType::click;
    // An empty source is reported as "session_start" here, while a button click without one gets
    // "unknown".
    if (auto* service = Service()) service->SendScreenShownEvent(screen, TextOr(source, "session_start"), landType);
}

void FenkAnalyticsBridge::ButtonClick(Text button, Text source) {
    if (auto* service = Service()) service->SendButtonClickEvent(button, TextOr(source, "unknown"));
}

void FenkAnalyticsBridge::UserSetFlag(Text flagId, Text source) {
    Submit("user_set_flag", {{"flag_id", flagId}, {"source", TextOr(source, "main_menu")}});
}

void FenkAnalyticsBridge::PopUpShown(Text content, Text result, Text source, Text type) {
    if (auto* service = Service()) {
        // An unknown type counts as feature and an unknown result as clicked, so the pop-up is
        // reported either way.
        service->SendPopUpShownEvent(ParseEnum<PopUpType>(type).value_or(PopUpType::feature), content, source,
                                     ParseEnum<PopupResult>(result).value_or(PopupResult::clicked));
    }
}

void FenkAnalyticsBridge::RateUsShown(Text triggerSource, int showNumber) {
    if (auto* service = Service()) service->SendRateUsShownEvent(triggerSource, showNumber);
}

void FenkAnalyticsBridge::RateUsSkipped() {
    if (auto* service = Service()) service->SendRateUsSkippedEvent();
}

void FenkAnalyticsBridge::RateUsRated(int rating, Text destination) {
    if (auto* service = Service()) service->SendRateUsRatedEvent(rating, destination);
}

void FenkAnalyticsBridge::FtueStepIntroduced(int step, int levelId) {
    if (auto* service = Service()) service->SendFtueStepIntroducedEvent(step, levelId);
}

void FenkAnalyticsBridge::FtueStepCompleted(int step, int levelId, Text status) {
    // Unknown text counts as success here, whereas an unknown run status counts as fail.
    const auto outcome = ParseEnum<FtueStepStatus>(status).value_or(FtueStepStatus::success);
    if (auto* service = Service()) service->SendFtueStepCompletedEvent(step, levelId, outcome);
}

void FenkAnalyticsBridge::IntroVideoStarted() {
    if (auto* service = Service()) service->SendIntroVideoStartEvent();
}

void FenkAnalyticsBridge::IntroVideoFinished(Text cause) {
    if (auto* service = Service()) service->SendIntroVideoFinishEvent(TextOr(cause, "unknown"));
}

void FenkAnalyticsBridge::SkinClicked(Text skinId, Text skinStatus) {
    Submit("button_click_skin", {{"skin_id", skinId}, {"skin_status", skinStatus}});
}

void FenkAnalyticsBridge::SkinOfferShown(Text skinId, int price) {
    Submit("skin_offer_shown", {{"skin_id", skinId}, {"price", price}});
}

void FenkAnalyticsBridge::SkinEquipped(Text skinId) {
    Submit("skin_equip", {{"skin_id", skinId}});
}

void FenkAnalyticsBridge::SkinUnlocked(Text skinId, Text unlockType) {
    // An empty unlock type is reported as "stars".
    Submit("new_skin_unlock", {{"skin_id", skinId}, {"unlock_type", TextOr(unlockType, "stars")}});
}

void FenkAnalyticsBridge::SetUserProperty(Text name, Text value) {
    // The service queues this until Firebase is ready and does not try it at once, as it does with
    // events.
    if (auto* service = Service()) service->SendUserProperty(name, value);
}

} // namespace tendrio::app
