/*
 * Answers the buttons of the main menu and the cards around it, and decides what shows when the
 * menu opens. Requests come in as UI events subscribed in the constructor; starting a run is
 * handed to the run flow, and modes and bests come from the player's progress. A required profile
 * setup goes before the menu's other cards. The rating card is armed in one call and shown later,
 * when ShowMenu next gets past that setup.
 */
#include "game/driver/menu/MenuFlow.h"

#include "game/core/services/AnalyticsVocabulary.h"
#include "game/driver/GameContext.h"
#include "game/driver/IRunFlow.h"
#include "game/driver/boards/BoardsAndProfile.h"
#include "game/driver/menu/GameSettings.h"
#include "game/driver/progress/PlayerProgress.h"
#include "game/ui/root/FenkUIRoot.h"
#include "kit/audio/AudioManager.h"
#include "platform/base/Log.h"
#include "platform/device/Device.h"

namespace tendrio::game {
namespace {

constexpr int RunsBetweenRateUs = 5;
/// "UID NAME": the name that the player's account was last seen with, so that a game without the account still shows
/// the player's own.
constexpr char SeenNameKey[] = "brevanto_account_name_v1";

std::string NameToShow(const ILeaderboardService& boards) {
    const std::string name = boards.Username(), uid = boards.Uid();
    Preferences& prefs = Device::Prefs();
    const std::string seen = prefs.GetString(SeenNameKey);
    // Only the first space splits the record, so names may hold spaces: "42 Ann Lee" gives the
    // account 42 and the name "Ann Lee".
    const std::size_t space = seen.find(' ');
    if (!name.empty()) {
        // Nothing is written without an account id, or when the record already matches.
        if (const std::string now = uid + " " + name; !uid.empty() && seen != now) {
            prefs.SetString(SeenNameKey, now);
            if (!prefs.HoldsSaves()) prefs.Save();
        }
        return name;
    }
    // A remembered name is used only if it can belong to the current account: a different id
    // rejects it, while an unknown id lets it through. An empty record has no space and gives no
    // name.
    if (space == std::string::npos || (!uid.empty() && seen.substr(0, space) != uid)) return {};
    return seen.substr(space + 1);
}

} // namespace

MenuFlow::MenuFlow(GameContext& game, IRunFlow& flow, const GameSettings& settings, PlayerProgress& progress,
                   BoardsAndProfile& boards)
    : _game(game), _flow(flow), _settings(settings), _progress(progress), _boards(boards), _noAds(game, flow) {
    FenkUIRoot& ui = game.ui;
    ui.SetTimeTrialEnabled(game.cfg.modes.timeTrialEnabled);
    ui.SetGemCurrencyEnabled(game.cfg.modes.gemCurrencyEnabled);
    // The skin comes from the save, so it is only equipped here and not stored again as a new
    // choice would be.
    Equip(game.services.Save->SelectedSkin());

    ui.OnSelectMode.Subscribe(*this, &MenuFlow::OnSelectMode);
    ui.OnStart.Subscribe(*this, &MenuFlow::OnStartPressed);
    ui.OnOpenLeaderboard.Subscribe(*this, &MenuFlow::OnOpenLeaderboard);
    ui.OnOpenSettings.Subscribe(*this, [this] { OpenSettings(AnalyticsButtons::OpenSettings, false); });
    ui.OnOpenCredits.Subscribe(*this, [this] { OpenSettings(AnalyticsButtons::OpenCredits, true); });
    ui.OnCloseSettings.Subscribe(*this, &MenuFlow::OnCloseSettingsPressed);
    ui.OnOpenRateUs.Subscribe(*this, &MenuFlow::OnOpenRateUsPressed);
    ui.OnRateUsSkipped.Subscribe(*this, [this] { _game.Analytics().RateUsSkipped(); });
    ui.OnRateUsSubmitted.Subscribe(*this, &MenuFlow::OnRateUsSubmitted);
    ui.OnOpenCustomize.Subscribe(*this, &MenuFlow::OnOpenCustomizePressed);
    ui.OnCustomizeSkinSelected.Subscribe(*this, &MenuFlow::OnCustomizeSkinSelected);
    ui.OnCustomizeClosed.Subscribe(*this, &MenuFlow::ShowMenu);
}

void MenuFlow::ShowMenu() {
    if (_game.ui.RequiredProfileSetupVisible()) return;
    Log::Info("[FenkGame] ShowMenu triggered - entering Main Menu.");
    ShowMenuCard();
    _game.ui.ConfigureHud(_game.sim.Mode);
    AudioManager::SetMixState(MixState::Menu);
    _game.services.Audio->PlayMainMenuMusic();
    // Returning here leaves the pending flag untouched, so the rating card waits for a later
    // ShowMenu and is not lost.
    if (_boards.profile.TryShowRequiredProfile()) return;
    // The exchange clears the flag as it reads it, so one arming shows the card once.
    if (std::exchange(_pendingRateUsOnMenu, false)) ShowRateUs();
}

// Kept apart from ShowMenu so that a change of mode can redraw the card without setting the mix
// and the music again.
void MenuFlow::ShowMenuCard() {
    _game.ui.ShowMenu(_progress.SelectedMode(), _progress.CurrentBest(GameMode::Endless),
                      _progress.CurrentBest(GameMode::TimeTrial));
    _game.RefreshVersusLock();
    _game.ui.SetPlayerName(NameToShow(*_game.services.Leaderboard));
}

void MenuFlow::OnSelectMode(GameMode mode) {
    if (_boards.profile.TryShowRequiredProfile()) return;
    // The resolved mode is what gets reported and stored, so the two agree even when the requested
    // mode is replaced.
    mode = _game.Resolve(mode);
    _game.ReportClick(AnalyticsButtons::ModeSelect(mode));
    _progress.SelectMode(mode);
    ShowMenuCard();
    _boards.OnModeSelected();
}

void MenuFlow::OnStartPressed() {
    // A press that arrives once the game has left the menu state is ignored, so it cannot start a
    // run over another.
    if (_game.sim.State != GameState::Menu) return;
    _game.Click(AnalyticsButtons::Play);
    _flow.StartMode(_progress.SelectedMode());
}

void MenuFlow::OnOpenLeaderboard(GameMode mode) {
    _game.Click(AnalyticsButtons::OpenLeaderboard);
    _game.ui.ShowLeaderboard(_game.Resolve(mode));
}

void MenuFlow::ShowPause() {
    _game.ui.ShowPause(_game.sim.Mode, _settings.Mix(), _settings.HapticsEnabled());
}

void MenuFlow::OpenSettings(std::string_view button, bool credits) {
    if (_game.ui.RequiredProfileSetupVisible()) return;
    _game.Click(button);
    _game.ui.ShowSettings(_settings.Mix(), _settings.HapticsEnabled(), credits);
}

void MenuFlow::OnCloseSettingsPressed() {
    _game.Click(AnalyticsButtons::CloseSettings);
    // The settings card opens from the pause as well as from the menu, and the simulation's state
    // tells which one to return to.
    if (_game.sim.State == GameState::Paused) {
        ShowPause();
    } else {
        ShowMenu();
    }
}

void MenuFlow::ArmRateUs() {
    ISaveService& save = *_game.services.Save;
    if (save.HasRated() || save.LifetimeRuns() < save.RateUsNextEligibleRun()) return;
    _pendingRateUsOnMenu = true;
    // The next chance is set on arming and not on showing: armed at 12 lifetime runs, the card is
    // next due at 17. The addition saturates, so a huge count does not wrap round to a small one.
    save.SetRateUsNextEligibleRun(SaturatingAdd(save.LifetimeRuns(), RunsBetweenRateUs));
}

void MenuFlow::ShowRateUs() {
    ISaveService& save = *_game.services.Save;
    // The count goes up before the report, so the report includes this showing. Both the automatic
    // card and the menu's button pass through here.
    save.SetRateUsShowCount(SaturatingAdd(save.RateUsShowCount(), 1));
    _game.Analytics().RateUsShown(AnalyticsScreens::MainMenu, save.RateUsShowCount());
    _game.ui.ShowRateUs(0);
}

void MenuFlow::OnOpenRateUsPressed() {
    _game.Click(AnalyticsButtons::RateUsOpen);
    ShowRateUs();
}

void MenuFlow::OnRateUsSubmitted(int rating, bool openedStore) {
    // From now on ArmRateUs turns back at once. Skipping the card does not set this, so it can
    // come round again.
    _game.services.Save->SetHasRated(true);
    _game.Analytics().RateUsRated(rating, openedStore ? "store" : "feedback_form");
}

void MenuFlow::OnOpenCustomizePressed() {
    const FenkServices& services = _game.services;
    _game.ReportClick(AnalyticsButtons::Customize, AnalyticsScreens::MainMenu);
    AudioManager::Trigger(GameContext::ClickSound);
    _game.ui.ShowCustomize(services.Leaderboard->Username(), services.Leaderboard->CountryCode(),
                           services.Save->SelectedSkin(), services.Wallet, services.Save, _game.cfg);
}

void MenuFlow::OnCustomizeSkinSelected(TendrioColor color) {
    _game.services.Save->SetSelectedSkin(color);
    // Storing alone would change nothing on screen: the configuration and the UI hold the colour
    // separately and are updated by Equip.
    Equip(color);
}

void MenuFlow::Equip(TendrioColor color) {
    // These three must change together, or the configured colour, the icon and the UI's own skin
    // would disagree.
    _game.cfg.tendrio.color = color;
    _game.ui.SetTendrioIcon(SkinIcon(color));
    _game.ui.SetOwnSkin(color);
}

} // namespace tendrio::game
