/*
 * Wires the main menu, settings card and rate-us card to the shared events of the stage, and
 * passes state the other way, from callers into those views. Connect does the wiring and expects
 * the menu view to exist, while the settings and rate-us cards are optional. A rate-us card
 * missing at that point can still be picked up later through HasRateUsPanel. Most setters simply
 * forward to the menu, and no wallet, name or price is stored here.
 */
#include "game/ui/root/areas/MenuScreens.h"

#include "game/core/services/AnalyticsVocabulary.h"
#include "game/ui/competition/boards/LeaderboardView.h"
#include "game/ui/competition/versus/VersusLobbyView.h"
#include "game/ui/menu/MenuView.h"
#include "game/ui/offers/RateUsView.h"
#include "game/ui/root/Stage.h"
#include "game/ui/settings/SettingView.h"

namespace tendrio::game {

void MenuScreens::Connect() {
    ConnectMenu();
    if (_stage.views.setting) ConnectSettings();
    if (_stage.views.rateUs) ConnectRateUs();
}

void MenuScreens::ConnectMenu() {
    MenuView& menu = *_stage.views.menu;
    UiEvents& events = _stage.events;
    _stage.Relay(menu.OnSelectMode, events.OnSelectMode);
    _stage.Relay(menu.OnStart, events.OnStart);
    _stage.Relay(menu.OnOpenLeaderboard, events.OnOpenLeaderboard);
    _stage.Relay(menu.OnOpenChallenger, events.OnOpenChallenger);
    _stage.Relay(menu.OnOpenVersus, events.OnOpenVersus);
    _stage.Relay(menu.OnUnlockVersus, events.OnUnlockVersus);
    _stage.Relay(menu.OnUnlockGemLanded, events.OnUnlockGemLanded);
    _stage.Relay(menu.OnUnlockCelebrate, events.OnUnlockCelebrate);
    _stage.Relay(menu.OnOpenSettings, events.OnOpenSettings);
    _stage.Relay(menu.OnOpenRateUs, events.OnOpenRateUs);
    _stage.Relay(menu.OnOpenCustomize, events.OnOpenCustomize);
    _stage.Relay(menu.OnBuyNoAds, events.OnBuyNoAds);
    _stage.Relay(menu.OnRewardLanded, events.OnPurchaseRewardLanded);
    _stage.Relay(menu.OnSkinRewardLanded, events.OnPurchaseSkinLanded);
    // The extra argument names the screen the edit was asked from, so handlers of the shared event
    // receive the main menu as its source.
    _stage.Relay(menu.OnEditUsername, events.OnEditUsername, AnalyticsScreens::MainMenu);
}

void MenuScreens::ConnectSettings() {
    SettingView& settings = *_stage.views.setting;
    UiEvents& events = _stage.events;
    // This is the same shared event that the menu relays into, so one handler serves requests from
    // both places.
    _stage.Relay(settings.OnOpenSettings, events.OnOpenSettings);
    _stage.Relay(settings.OnOpenCredits, events.OnOpenCredits);
    _stage.Relay(settings.OnClose, events.OnCloseSettings);
    _stage.Relay(settings.OnHapticsToggled, events.OnHapticsToggled);
    _stage.RelayAudio(settings.Audio());
}

void MenuScreens::ConnectRateUs() {
    RateUsView& rateUs = *_stage.views.rateUs;
    UiEvents& events = _stage.events;
    _stage.Relay(rateUs.OnLater, events.OnRateUsSkipped);
    _stage.Relay(rateUs.OnRateSubmitted, events.OnRateUsSubmitted);
    // Closing needs more than a relay, because the card may also have to lead back to the menu.
    rateUs.OnClose.Subscribe(_stage, [this] {
        _stage.events.OnRateUsClosed.Raise();
        // Checked after the event has been raised, because a handler may already have moved on to
        // another screen. Returning to the menu regardless would then cover what that handler
        // opened.
        if (_stage.CurrentScreen() == AnalyticsScreens::RateUs) _stage.ReturnToMenu();
    });
}

void MenuScreens::ShowMenu(GameMode selected, int bestEndless, int bestTimeTrial) {
    _stage.ShowMenuPanel();
    _stage.views.menu->Populate(selected, bestEndless, bestTimeTrial);
    _stage.TrackScreen(AnalyticsScreens::MainMenu, Arrival::Automatic);
}

void MenuScreens::SetTimeTrialEnabled(bool enabled) {
    // All three views are used without a check, so the menu, leaderboard and versus lobby must
    // exist before this is called.
    _stage.views.menu->SetTimeTrialEnabled(enabled);
    _stage.views.leaderboard->SetTimeTrialEnabled(enabled);
    _stage.views.versusLobby->SetTimeTrialEnabled(enabled);
}

void MenuScreens::SetWallet(std::shared_ptr<IWalletService> wallet) {
    _stage.views.menu->SetWallet(std::move(wallet));
}

void MenuScreens::SetPlayerName(std::string_view name) {
    _stage.views.menu->SetPlayerName(name);
}

void MenuScreens::SetTendrioIcon(std::shared_ptr<Sprite> icon) {
    _stage.views.menu->SetTendrioIcon(std::move(icon));
}

void MenuScreens::SetGemCurrencyEnabled(bool enabled) {
    _stage.views.menu->SetGemCurrencyEnabled(enabled);
}

void MenuScreens::SetVersusLock(bool unlocked, int gemCost) {
    _stage.views.menu->SetVersusLock(unlocked, gemCost);
}

void MenuScreens::PlayVersusUnlock(std::int64_t gemsBefore, int gemCost) {
    _stage.views.menu->PlayVersusUnlock(gemsBefore, gemCost);
}

void MenuScreens::ShakeGems() {
    _stage.views.menu->ShakeGems();
}

void MenuScreens::SetChallengerVisible(bool visible) {
    _stage.views.menu->SetChallengerVisible(visible);
}

void MenuScreens::SetNoAdsVisible(bool visible) {
    _stage.views.menu->SetNoAdsVisible(visible);
}

void MenuScreens::ShowSettings(const AudioMix& mix, bool hapticsEnabled, bool credits) {
    // Without a settings card nothing is shown and no screen is tracked, so analytics don't record
    // a visit that never took place.
    if (!_stage.views.setting) return;
    _stage.Show(*_stage.views.setting, {.height = SettingView::CardHeight});
    _stage.views.setting->Populate(mix, hapticsEnabled, credits);
    // Credits share the settings card, so the flag alone decides which screen name is reported.
    _stage.TrackScreen(credits ? AnalyticsScreens::Credits : AnalyticsScreens::Settings, Arrival::Asked);
}

bool MenuScreens::HasRateUsPanel() {
    // Wiring is tied to the result of the late lookup, while the answer comes from the handle. A
    // card that Connect has already wired therefore counts as present too.
    if (FindLate(_stage.views.rateUs, _stage.Card(), "RateUsPanel")) ConnectRateUs();
    return static_cast<bool>(_stage.views.rateUs);
}

void MenuScreens::ShowRateUs(int initialRating) {
    // This check may also adopt the card, so it has to run before the handle is dereferenced
    // below.
    if (!HasRateUsPanel()) return;
    _stage.Show(*_stage.views.rateUs, CardStyle::Offer(RateUsView::CardHeight));
    _stage.views.rateUs->Show(initialRating);
    _stage.TrackScreen(AnalyticsScreens::RateUs, Arrival::Asked);
}

} // namespace tendrio::game
