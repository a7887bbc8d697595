// The catalogue of AnalyticsService's events. Reports are built on these names, misspellings included.

#include "app/analytics/AnalyticsService.h"
#include "app/shop/inventory/InventoryService.h"
#include "app/shop/items/Amounts.h"
#include "app/startup/Level.h"
#include "framework/injection/DependencyLocator.h"
#include "platform/async/Time.h"

namespace tendrio::app {
namespace {

using Text = AnalyticsService::Text;

// Adds the ID of the level registered at the moment of sending. Outside a level the parameter is
// left out altogether, so an event has no level_id rather than an empty one.
AnalyticsParameters WithLevelID(AnalyticsParameters parameters) {
    if (const Level* level = DependencyLocator::TryResolve<Level>()) parameters.emplace_back("level_id", level->ID());
    return parameters;
}

// Numbers the rewards from 1: two rewards give reward_type_1, amount_1, reward_type_2 and
// amount_2. An empty list adds nothing.
AnalyticsParameters WithRewards(AnalyticsParameters parameters, AnalyticsService::Rewards rewards) {
    int number = 0;
    for (const RewardBundle& reward : rewards) {
        ++number;
        parameters.emplace_back(fmt::format("reward_type_{}", number), reward.Item);
        parameters.emplace_back(fmt::format("amount_{}", number), reward.Count);
    }
    return parameters;
}

// Shared by both kinds of ad, so that their failure events carry the same parameter names.
AnalyticsParameters AdError(int code, Text message, Text placement) {
    return {{"error_code", code}, {"error_message", message}, {"placement", placement}};
}

// Zero is refused as well as negative amounts. Spending passes its amount here before the sign is
// turned, so a valid cost is positive too. `operation` only names the caller in the log.
bool CheckAmount(std::int64_t amount, Text operation) {
    if (amount <= 0) Log::Error("Invalid Negative/Zero Amount ({0}) Passed To ({1})", amount, operation);
    return amount > 0;
}

} // namespace

// Keeps the item's ID instead of a pointer to its definition, so the reward can be stored until
// the ad closes.
RewardBundle RewardBundle::From(const ItemBundle& bundle) {
    return {bundle.ID(), bundle.Count};
}

// `durationSec` is the caller's measure of this one stage, while app_elapsed_sec is read from the
// clock at the time of sending. The error type is added only when there is one.
void AnalyticsService::SendStartupStageEvent(Text stage, Text status, double durationSec, Text errorType) {
    AnalyticsParameters parameters{
        {"stage", stage}, {"status", status}, {"duration_sec", durationSec}, {"app_elapsed_sec", Time::Realtime()}};
    if (!errorType.empty()) parameters.emplace_back("error_type", errorType);
    SubmitEvent("startup_stage", std::move(parameters));
}

void AnalyticsService::SendSessionBackgroundEvent() {
    SubmitEvent("session_background", WithLevelID({}));
}

void AnalyticsService::SendDatabaseFetchSourceEvent(Text path, Text source) {
    SubmitEvent("database_fetch_source", WithLevelID({{"path", path}, {"source", source}}));
}

void AnalyticsService::SendLoadingScreenStartedEvent(Text screenName) {
    SubmitEvent("loading_screen_started", {{"screen_name", screenName}});
}

void AnalyticsService::SendLoadingScreenFinishedEvent(Text screenName, double loadTime) {
    SubmitEvent("loading_screen_finished", {{"screen_name", screenName}, {"load_time", loadTime}});
}

void AnalyticsService::SendLoadingScreenStateEvent(Text state) {
    SubmitEvent("loading_screen_state", {{"state", state}});
}

void AnalyticsService::SendLoadingScreenError(Text stage, LocalGameError error) {
    SubmitEvent("loading_screen_error", {{"stage", stage}, {"error_code", ToAnalyticsCode(error)}});
}

void AnalyticsService::SendLoadingScreenRetry() {
    SubmitEvent("loading_screen_retry");
}

void AnalyticsService::SendUserABAssigned(Text abName, Text variant) {
    SubmitEvent("user_ab_assigned", {{"ab_name", abName}, {"variant", variant}});
}

// The level comes as an argument and not through WithLevelID, so the event has its level_id even
// while no Level is registered.
void AnalyticsService::SendLevelStartedEvent(int levelId, LevelStartType startType, int bestScore, int runCount,
                                             int seed) {
    SubmitEvent("level_started", {{"level_id", levelId},
                                  {"start_type", NameOf(startType)},
                                  {"best_score", bestScore},
                                  {"run_count", runCount},
                                  {"seed", seed}});
}

void AnalyticsService::SendLevelCompletedEvent(const game::RunSummary& run, LevelCompleteStatus status,
                                               int durationSec) {
    AnalyticsParameters parameters{{"level_id", run.levelId},
                                   {"status", NameOf(status)},
                                   {"duration_sec", durationSec},
                                   {"mode", run.mode},
                                   {"score", run.score},
                                   {"distance_m", run.distanceM},
                                   {"stars_collected", run.starsCollected},
                                   {"max_combo", run.maxCombo},
                                   {"shields_collected", run.shieldsCollected},
                                   {"hazard_hits", run.hazardHits},
                                   {"personal_best_reached", run.personalBestReached},
                                   {"total_revive", run.totalRevive},
                                   {"energy_collected", run.energyCollected},
                                   {"energy_used", run.energyUsed},
                                   {"invincibility_used", run.invincibilityUsed},
                                   {"rewind_trap_used", run.rewindTrapUsed},
                                   {"star_bomb_collected", run.starBombCollected}};
    // These two parameters are optional. A missing or empty reason is left out, and so is a
    // position of 0 or less, so reports can tell "not given" from a real value.
    if (run.failReason && !run.failReason->empty()) parameters.emplace_back("fail_reason", *run.failReason);
    if (run.position > 0) parameters.emplace_back("position", run.position);
    SubmitEvent("level_completed", std::move(parameters));
}

void AnalyticsService::SendLevelUnlockedEvent(int levelIndex) {
    SubmitEvent("level_unlocked", {{"level_id", levelIndex}});
}

void AnalyticsService::SendFtueStepIntroducedEvent(int step, int levelId) {
    SubmitEvent("ftue_step_introduced", {{"step", step}, {"level_id", levelId}});
}

void AnalyticsService::SendFtueStepCompletedEvent(int step, int levelId, FtueStepStatus status) {
    SubmitEvent("ftue_step_completed", {{"step", step}, {"level_id", levelId}, {"status", NameOf(status)}});
}

void AnalyticsService::SendFeatureUnlockedEvent(FeatureName name, FeatureIntroductionType introductionType) {
    SubmitEvent("feature_unlocked",
                WithLevelID({{"name", NameOf(name)}, {"introduction_type", NameOf(introductionType)}}));
}

void AnalyticsService::SendIntroVideoStartEvent() {
    SubmitEvent("intro_video_start");
}

void AnalyticsService::SendIntroVideoFinishEvent(Text cause) {
    SubmitEvent("intro_video_finish", {{"cause", cause}});
}

// Works backwards from the present count, so the inventory must already hold the change when the
// event is sent. With 150 left after a gain of 50 the result is 100; with 70 left after spending
// 30, a change of -30, it is 100 as well. The subtraction saturates at the limits of 64 bits
// instead of overflowing.
std::int64_t AnalyticsService::BalanceBefore(const ItemDefinition& item, std::int64_t change) const {
    return SaturatingSubtract(_inventory->Count(item), change);
}

// The sign of `change` matters only for the balance: the amount is reported without it, and the
// event's name tells gain from spending. Both callers check the amount first, so the change is not
// zero and its absolute value fits.
void AnalyticsService::SendCurrencyEvent(Text name, const ItemDefinition& currency, std::int64_t change, Text source,
                                         Text exchangeType) {
    // By now the player's balance has changed, so a failure while building or sending the report
    // is logged and does not reach the code that made the change.
    Log::Exceptions([&] {
        SubmitEvent(name, {{"currency_type", currency.ID},
                           {"amount", std::abs(change)},
                           {"source", source},
                           {"balance_before", BalanceBefore(currency, change)},
                           {"exchange_type", exchangeType}});
    });
}

// An invalid amount is logged and no event is sent. The other overloads for gains end here, so the
// check covers them too.
void AnalyticsService::SendCurrencyGainedEvent(const CurrencyItemDefinition& currency, std::int64_t amount, Text source,
                                               Text exchangeType) {
    if (CheckAmount(amount, "SendCurrencyGainedEvent"))
        SendCurrencyEvent("currency_gained", currency, amount, source, exchangeType);
}

// Items that are not currencies are passed over without a log entry. A list with one currency and
// one other item therefore sends a single event.
void AnalyticsService::SendCurrencyGainedEvent(const ItemBundle& bundle, Text source, Text exchangeType) {
    if (const auto* currency = AsCurrency(bundle.Item))
        SendCurrencyGainedEvent(*currency, bundle.Count, source, exchangeType);
}

void AnalyticsService::SendCurrencyGainedEvent(const std::vector<ItemBundle>& bundles, Text source, Text exchangeType) {
    for (const ItemBundle& bundle : bundles) SendCurrencyGainedEvent(bundle, source, exchangeType);
}

// The amount is given as a positive cost and negated for the balance. A cost of 30 that leaves 70
// reports an amount of 30 and a balance_before of 100.
void AnalyticsService::SendCurrencySpentEvent(const CurrencyItemDefinition& currency, std::int64_t amount, Text source,
                                              Text exchangeType) {
    if (CheckAmount(amount, "SendCurrencySpentEvent"))
        SendCurrencyEvent("currency_spent", currency, -amount, source, exchangeType);
}

// Accepts any item, not just currencies, though its ID is still sent as currency_type. As with
// currency events, send it after the item has been added, or balance_before comes out too low by
// the amount.
void AnalyticsService::SendRewardClaimedEvent(const ItemDefinition& item, std::int64_t amount, Text source) {
    Log::Exceptions([&] {
        SubmitEvent("reward_claimed", {{"currency_type", item.ID},
                                       {"amount", amount},
                                       {"balance_before", BalanceBefore(item, amount)},
                                       {"source", source}});
    });
}

// The bundle must have an item, since it is dereferenced without a check.
void AnalyticsService::SendRewardClaimedEvent(const ItemBundle& bundle, Text source) {
    SendRewardClaimedEvent(*bundle.Item, bundle.Count, source);
}

// Sends one event per bundle, so an empty list sends none.
void AnalyticsService::SendRewardClaimedEvent(const std::vector<ItemBundle>& bundles, Text source) {
    for (const ItemBundle& bundle : bundles) SendRewardClaimedEvent(bundle, source);
}

void AnalyticsService::SendItemUnlockedEvent(const ItemDefinition& item, ItemIntroductionType introductionType,
                                             ItemUnlockSource source) {
    SubmitEvent("item_unlocked",
                {{"name", item.ID}, {"introduction_type", NameOf(introductionType)}, {"source", NameOf(source)}});
}

void AnalyticsService::SendStarterPackOffered(int discountPercentage) {
    SubmitEvent("starter_pack_offered", {{"discount_percentage", discountPercentage}});
}

void AnalyticsService::SendStarterPackDeclined(int discountPercentage) {
    SubmitEvent("starter_pack_declined", {{"discount_percentage", discountPercentage}});
}

// While a loading screen is active the screen is remembered instead of reported. There is room for
// one, so a later screen replaces an earlier one and only the last remains.
void AnalyticsService::SendScreenShownEvent(Text name, Text source, ScreenLandType landType) {
    if (_activeLoadingScreen) {
        // The texts are copied into strings because the record outlives this call. The level is
        // not recorded with them.
        _deferredScreen = {std::string(name), std::string(source), landType};
        return;
    }
    SubmitEvent("screen_shown", WithLevelID({{"name", name}, {"source", source}, {"land_type", NameOf(landType)}}));
}

void AnalyticsService::SendButtonClickEvent(Text button, Text source) {
    SubmitEvent("button_click", WithLevelID({{"button", button}, {"source", source}}));
}

void AnalyticsService::SendPopUpShownEvent(PopUpType type, Text content, Text source, PopupResult result) {
    SubmitEvent("pop_up_shown",
                {{"type", NameOf(type)}, {"content", content}, {"source", source}, {"result", NameOf(result)}});
}

// An event without a trigger is reported with the source "unknown", so the parameter is present
// either way.
void AnalyticsService::SendRateUsShownEvent(Text triggerSource, int showNumber) {
    SubmitEvent("rate_us_shown", {{"trigger_source", TextOr(triggerSource, "unknown")}, {"show_number", showNumber}});
}

void AnalyticsService::SendRateUsSkippedEvent() {
    SubmitEvent("rate_us_skipped");
}

// When no destination is given, the rating is reported as having led to "feedback_form".
void AnalyticsService::SendRateUsRatedEvent(int rating, Text destination) {
    SubmitEvent("rate_us_rated", {{"rating", rating}, {"destination", TextOr(destination, "feedback_form")}});
}

// The click precedes any display, so there is no network to report yet. The rewards are those
// hooked to the request.
void AnalyticsService::SendRewardedAdClickEvent(Text placement, Rewards rewards) {
    SubmitEvent("rw_ad_clicked", WithRewards({{"placement", placement}}, rewards));
}

void AnalyticsService::SendRewardedAdImpressionEvent(Text placement, Text network, Rewards rewards) {
    SubmitEvent("rw_ad_impression", WithRewards({{"placement", placement}, {"network", network}}, rewards));
}

// Sent when the ad closes, whether or not the reward was earned, so it does not count granted
// rewards.
void AnalyticsService::SendRewardedAdCompleteEvent(Text placement, Text network, Rewards rewards) {
    SubmitEvent("rw_ad_completed", WithRewards({{"placement", placement}, {"network", network}}, rewards));
}

// Covers two cases: no ad was available when the player asked, with the latest load error as the
// reason, or an available ad failed to display, with the error of that display.
void AnalyticsService::SendRewardedAdUnavailableEvent(int errorCode, Text errorMessage, Text placement) {
    SubmitEvent("rw_ad_not_available", AdError(errorCode, errorMessage, placement));
}

void AnalyticsService::SendInterstitialAdImpressionEvent(Text placement, Text network) {
    SubmitEvent("int_ad_impression", {{"placement", placement}, {"network", network}});
}

void AnalyticsService::SendInterstitialAdCompleteEvent(Text placement, Text network) {
    SubmitEvent("int_ad_completed", {{"placement", placement}, {"network", network}});
}

// Sent in the same two cases as its rewarded counterpart, under its own event name.
void AnalyticsService::SendInterstitialAdUnavailableEvent(int errorCode, Text errorMessage, Text placement) {
    SubmitEvent("int_ad_not_available", AdError(errorCode, errorMessage, placement));
}

// Reports that the provider as a whole failed to start, so it names no placement. The events above
// concern a single request.
void AnalyticsService::SendAdsUnavailableEvent(int errorCode, Text errorMessage) {
    SubmitEvent("ads_not_available", {{"error_code", errorCode}, {"error_message", errorMessage}});
}

void AnalyticsService::SendNotificationSettingsShowEvent() {
    SubmitEvent("notification_setting_shown");
}

// `change` holds the new permission itself, true for permitted, and not whether anything changed.
void AnalyticsService::SendNotificationSettingsChangedEvent(bool permitted) {
    SubmitEvent("notfication_setting_changed", {{"change", permitted}});
}

void AnalyticsService::SendNotificationRequestResultEvent(bool permitted) {
    SubmitEvent("cv_notification_permission_result", {{"result", permitted}});
}

void AnalyticsService::SendNotificationOpenEvent(Text id, Text rotation, const std::vector<ItemBundle>& rewards) {
    AnalyticsParameters parameters{{"id", id}};
    if (!rotation.empty()) parameters.emplace_back("rotation", rotation);
    // Numbering starts at 0 here, unlike in WithRewards, and the parameter names differ as well:
    // the first reward gives reward_item_0 and reward_count_0. Sharing that helper would rename
    // the parameters in the reports.
    for (std::size_t index = 0; index < rewards.size(); ++index) {
        parameters.emplace_back(fmt::format("reward_item_{}", index), rewards[index].ID());
        parameters.emplace_back(fmt::format("reward_count_{}", index), rewards[index].Count);
    }
    SubmitEvent("notifcation_open_local", std::move(parameters));
}

} // namespace tendrio::app
