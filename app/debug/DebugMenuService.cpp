/*
 * Registers the developer actions in the cheat menu and carries them out through the app's
 * services. InjectDependencies resolves those services, and OnFirstFrame then adds the pickers for
 * items and locales and the table of entries. Currency actions meet in AddCurrency, which changes
 * the inventory and reports to analytics. The notification entries set or clear overrides that the
 * user filters hold themselves, and can turn on a monitor that answers a blocked schedule with a
 * log entry and a test notification.
 */
#include "app/debug/DebugMenuService.h"

#include "app/ads/AdsService.h"
#include "app/analytics/AnalyticsService.h"
#include "app/backend/AuthenticationService.h"
#include "app/backend/diagnostics/CrashlyticsService.h"
#include "app/config/remote/RemoteConfigService.h"
#include "app/debug/DebugInputs.h"
#include "app/feedback/UserFeedbackService.h"
#include "app/shop/inventory/InventoryService.h"
#include "framework/core/values/SerializableTimespan.h"
#include "framework/injection/DependencyLocator.h"
#include "platform/device/Device.h"
#include "platform/ui/DebugOverlay.h"
#include "protocol/ValueJson.h"

namespace tendrio::app {
namespace {

// Goes with both currency events, so that amounts from this menu can be told apart in analytics.
constexpr const char* AnalyticsSource = "debug_menu";
constexpr std::chrono::seconds FilterNoticeDelay{2};

// The available codes are gathered only after the selection has failed, to show in the log what
// could have been chosen.
void ChangeLanguage(const Locale& identifier) {
    if (Localization::SelectLocale(identifier.code)) return;
    std::vector<std::string> codes;
    for (const Locale& locale : Localization::AvailableLocales()) codes.push_back(locale.code);
    Log::Error("Couldn't Find Locale for {0} Available Locales: [{1}]", identifier.code, Join(codes, ", "));
}

// Nothing here catches it, so it travels on to whatever ran the entry.
void SimulateThrowException() {
    throw std::runtime_error("Simulated Exception");
}

// A free function has no injected handle, so the service is looked up at each call.
void LogCrashlytic(std::string message) {
    DependencyLocator::Resolve<CrashlyticsService>().Log(std::move(message));
}

/// The text stays out of the log, which is uploaded.
void CopyToClipboard(std::string_view text) {
    Device::SetClipboardText(text);
    Log::Info("Copied To Clipboard");
}

void ToggleDebugOverlayUI() {
    DebugOverlay::SetDisplayed(!DebugOverlay::IsDisplayed());
}

// Each filter type gets its own instance, which can go into the entry table as a plain function.
// Setting one filter leaves the overrides of the others as they are.
template <class Filter>
void OverrideFilter(int value) {
    Filter::LocalOverride() = value;
}

// Names each filter by hand: one that gets an override entry in RegisterEntries needs a line here
// too.
void ClearAllFilterOverrides() {
    LevelUnlockUserFilter::LocalOverride().reset();
    RetentionUserFilter::LocalOverride().reset();
    PurchaseMadeUserFilter::LocalOverride().reset();
    WatchedAdsUserFilter::LocalOverride().reset();
}

} // namespace

void DebugMenuService::BindDependencies() {
    DependencyLocator::BindBehaviour(this);
}

void DebugMenuService::InjectDependencies() {
    _remoteConfig = DependencyLocator::Resolve<RemoteConfigService>();
    _backend = DependencyLocator::Resolve<BackendService>();
    _inventory = DependencyLocator::Resolve<InventoryService>();
    _items = DependencyLocator::Resolve<ItemsService>();
    _analytics = DependencyLocator::Resolve<AnalyticsService>();
    _ads = DependencyLocator::Resolve<AdsService>();
    _feedback = DependencyLocator::Resolve<UserFeedbackService>();
    _authentication = DependencyLocator::Resolve<AuthenticationService>();
    _notifications = DependencyLocator::Resolve<NotificationsService>();
}

// Needs the injected items service, which the item picker reads its choices from.
void DebugMenuService::OnFirstFrame() {
    CheatInputUIResolver::ForType<const ItemDefinition*, ItemDefinitionCheatInputUI>(_items).Register(*_menu);
    CheatInputUIResolver::ForType<Locale, LocaleCheatUIInput>().Register(*_menu);
    RegisterEntries();
}

void DebugMenuService::RegisterEntries() {
    using Self = DebugMenuService;
    using Method = MethodInfo;
    // Each row is a section with its methods. The names in braces stand in the order of the
    // function's parameters, so a changed signature has to be followed here. A second value in the
    // braces belongs to that parameter, such as 100,000 for the count of stars.
    const std::pair<const char*, std::vector<Method>> sections[] = {
        {"Inventory", {Method::Of("SetItem", &Self::SetItem, {"item"}, {"count"})}},
        {"Currencies",
         {Method::Of("AddStars", &Self::AddStars, {"count", 100'000}),
          Method::Of("AddGems", &Self::AddGems, {"count", 10'000})}},
        {"Localization", {Method::Of("ChangeLanguage", ChangeLanguage, {"identifier"})}},
        {"Ads",
         {Method::Of("LaunchTestSuite", &Self::LaunchTestSuite),
          Method::Of("ShowSampleRewardedAd", &Self::ShowSampleRewardedAd),
          Method::Of("ShowSampleInterstitialAd", &Self::ShowSampleInterstitialAd),
          Method::Of("SetRewardedAdsSkip", &Self::SetRewardedAdsSkip, {"skip"})}},
        {"Reporting",
         {Method::Of("SubmitFeedback", &Self::SubmitFeedback, {"description"}),
          Method::Of("SimulateThrowException", SimulateThrowException),
          Method::Of("LogCrashlytic", LogCrashlytic, {"message"})}},
        {"Remote Config", {Method::Of("ExposeRemoteParameter", &Self::ExposeRemoteParameter, {"id"})}},
        {"Time", {Method::Of("SetDateOffset", &Self::SetDateOffset, {"days"})}},
        {"Identification", {Method::Of("CopyFirebaseIdentifiers", &Self::CopyFirebaseIdentifiers)}},
        {"Rendering", {Method::Of("ToggleDebugOverlayUI", ToggleDebugOverlayUI)}},
        {"Notifications",
         {Method::Of("TestFireNotification", &Self::TestFireNotification, {"title", "Sample Title"},
                     {"text", "Sample Text"}, {"identififer", 1}, {"seconds", 5}, {"rewardItem"}, {"rewardCount", 10}),
          Method::Of("OverrideLevelUnlockFilter", OverrideFilter<LevelUnlockUserFilter>, {"level"}),
          Method::Of("OverrideRetentionFilter", OverrideFilter<RetentionUserFilter>, {"day"}),
          Method::Of("OverridePurchaseMadeFilter", OverrideFilter<PurchaseMadeUserFilter>, {"purchases"}),
          Method::Of("OverrideWatchedAdsFilter", OverrideFilter<WatchedAdsUserFilter>, {"views"}),
          Method::Of("ClearAllFilterOverrides", ClearAllFilterOverrides),
          Method::Of("MonitorNotificationFilterBlock", &Self::MonitorNotificationFilterBlock, {"isOn", true})}},
    };
    for (const auto& [section, methods] : sections) {
        for (const Method& method : methods)
            CheatEntry().SetFunction({*this, method}).SetSection(section).Register(*_menu);
    }
}

void DebugMenuService::SetItem(const ItemDefinition* item, std::int64_t count) {
    // The picker's "None" choice arrives as null and changes nothing. Otherwise the count replaces
    // the held amount and is not added to it, and no currency event is sent from here.
    if (item) _inventory->Set(*item, count);
}

void DebugMenuService::AddStars(std::int64_t count) {
    AddCurrency(_items->Shortcuts().Star, count);
}

void DebugMenuService::AddGems(std::int64_t count) {
    AddCurrency(_items->Shortcuts().Gem, count);
}

void DebugMenuService::AddCash(std::int64_t count) {
    AddCurrency(_items->Shortcuts().Cash, count);
}

void DebugMenuService::AddCurrency(const CurrencyItemDefinition& currency, std::int64_t amount) {
    // Zero would change nothing, so it also sends no event.
    if (amount == 0) return;
    _inventory->Add(currency, amount);
    if (amount < 0) {
        // The spent event takes a positive amount: -50 is added to the inventory as -50 and
        // reported as 50 spent. The lowest 64-bit value has no positive counterpart, so the
        // subtraction stops at the highest one and does not overflow.
        _analytics->SendCurrencySpentEvent(currency, SaturatingSubtract(std::int64_t{0}, amount), AnalyticsSource);
    } else {
        _analytics->SendCurrencyGainedEvent(currency, amount, AnalyticsSource);
    }
}

void DebugMenuService::LaunchTestSuite() {
    _ads->ShowDebugger();
}

void DebugMenuService::ShowSampleRewardedAd() {
    // The reward only writes to the log, so this callback gives the player no item.
    const auto reward = [] { Log::Info("Sample Rewarded Video Rewarded"); };
    _ads->Rewarded.Construct("sample-rewarded", reward).HookPlacementAnalyticsReward().Show();
}

void DebugMenuService::ShowSampleInterstitialAd() {
    _ads->Interstitial.Show("sample-interstitial");
}

void DebugMenuService::SetRewardedAdsSkip(bool skip) {
    _ads->Rewarded.Skip = skip;
}

void DebugMenuService::SubmitFeedback(std::string description) {
    _feedback->Submit(UserFeedbackReport::Create(std::move(description)));
}

void DebugMenuService::ExposeRemoteParameter(const std::string& id) {
    for (const auto& parameter : _remoteConfig->AllParameters()) {
        // The key must match exactly, including case. The first match ends the search, so the
        // error below is reached only when no parameter has the ID.
        if (parameter->Key() == id) return parameter->MarkExposed();
    }
    Log::Error("No Remote Parameter with ID {0} Found", id);
}

void DebugMenuService::SetDateOffset(double days) {
    // Replaces the offset and does not add to it: 1 and then 2 leaves two days, and 0 takes the
    // offset away. Fractions work, so 0.5 is twelve hours.
    _backend->Timing.TimeOffset = SerializableTimespan::FromDays(days).Span();
}

Task<> DebugMenuService::CopyFirebaseIdentifiers() {
    // The token arrives asynchronously, and the clipboard is written only once it is there. The
    // user ID is read after the wait, so it is the one in force at that moment.
    const std::string token = co_await _notifications->Messaging().GetToken();
    CopyToClipboard(Format("User ID: {0}\nPush Token: {1}", _authentication->UserID(), token));
}

void DebugMenuService::TestFireNotification(std::string title, std::string text, int identifier, float seconds,
                                            const ItemDefinition* rewardItem, std::int64_t rewardCount) {
    std::vector<ItemBundle> reward;
    // A reward needs both an item and a count above zero. With "None" as the item and a count of
    // 10, the notification still goes out, with an empty reward list.
    if (rewardItem && rewardCount > 0) reward.emplace_back(*rewardItem, rewardCount);
    _notifications->TestFire({.Identifier = identifier, .Title = std::move(title), .Text = std::move(text)},
                             SerializableTimespan::FromSeconds(seconds).Span(), std::move(reward));
}

void DebugMenuService::MonitorNotificationFilterBlock(bool isOn) {
    // A reference, because the monitor has to be added to the service's own event and not to a
    // copy.
    auto& blocked = _notifications->OnScheduleFilterInvalid;
    if (isOn) {
        blocked.Register({*this, &DebugMenuService::ReportFilterBlock});
    } else {
        // The monitor is named by the same object and method as when it was registered, so the two
        // pairs must stay alike.
        blocked.Unregister({*this, &DebugMenuService::ReportFilterBlock});
    }
}

// Runs when the notifications service reports a blocked schedule, while the monitor is on. The
// message names the filter's type and gives its description as indented JSON, to show which
// condition held the notification back.
void DebugMenuService::ReportFilterBlock(NotificationsService::NotificationScheduleFailReport report) {
    const std::string message =
        Format("Notification {0} Failed to Schedule, Blocking Filter: {1} \n{2}", report.schedule.AnalyticsID,
               TypeName(typeid(report.BlockingFilter)), protocol::ToIndentedJson(report.BlockingFilter.Describe()));
    Log::Error(message);
    // The same text is also shown as a notification, so a tester sees the block without opening
    // the log. It carries no reward.
    _notifications->TestFire({.Title = "Notification Filter Blocked", .Text = message}, FilterNoticeDelay, {});
}

} // namespace tendrio::app
