/*
 * Decides when the player is asked for a name and country, and carries a submitted change through
 * to the account. `OnSubmitUsername` checks the entries and the gems, then sends the change; the
 * answer goes to `OnRefused` or `OnAccepted`. Gems are taken only after the service has accepted,
 * and `Complete` then closes the prompt, at once or after the spending animation. Whether the
 * change is free and what it costs are fixed at submission and travel with the request.
 */
#include "game/driver/boards/ProfilePrompt.h"

#include "game/core/profile/CountryCatalog.h"
#include "game/core/services/AnalyticsVocabulary.h"
#include "game/driver/GameContext.h"
#include "game/driver/IRunFlow.h"
#include "game/driver/boards/Leaderboards.h"
#include "game/driver/progress/PlayerProgress.h"
#include "game/ui/root/FenkUIRoot.h"
#include "kit/audio/AudioManager.h"
#include "platform/base/Format.h"
#include "platform/base/Strings.h"

namespace tendrio::game {
namespace {

// Any screen other than the game-over card and the leaderboard is reported as the main menu.
std::string_view FlagSourceFor(std::string_view screen) {
    if (screen == AnalyticsScreens::GameOver) return "level_end_screen";
    return screen == AnalyticsScreens::Leaderboard ? AnalyticsScreens::Leaderboard : AnalyticsScreens::MainMenu;
}

/// The service gives only a text. Each that is no fault of the entries speaks of the connection.
bool IsFailureToConnect(std::string_view error) {
    return ContainsIgnoreCase(error, "connect");
}

} // namespace

ProfilePrompt::ProfilePrompt(GameContext& game, IRunFlow& flow, PlayerProgress& progress, Leaderboards& boards)
    : _game(game), _flow(flow), _progress(progress), _boards(boards) {
    game.ui.OnEditUsername.Subscribe(*this, &ProfilePrompt::OnEditUsernamePressed);
    game.ui.OnSubmitUsername.Subscribe(*this, &ProfilePrompt::OnSubmitUsername);
}

bool ProfilePrompt::ProfileSetupComplete() const {
    const ILeaderboardService& account = *_game.services.Leaderboard;
    return ProfileRules::SetupCompleted(account.UsernameSelectedByUser(), account.CountryCode());
}

// The remote price wins, and the built-in cost stands in when there is none.
int ProfilePrompt::ProfileRenameCost() const {
    return _game.services.RemoteTuning->TryGetProfileEditPrice().value_or(ProfileRules::RenameCost);
}

std::string ProfilePrompt::ProfileNameForInput() const {
    const ILeaderboardService& account = *_game.services.Leaderboard;
    return ProfileRules::NameForInput(account.Username(), account.UsernameSelectedByUser());
}

// True means that the prompt is up, now or from before, and `StartMode` then does not start.
// Postponed setup, an external challenge or a player who cannot submit gives false, so play goes
// on.
bool ProfilePrompt::TryShowRequiredProfile() {
    if (_game.ui.RequiredProfileSetupVisible()) return true;
    if (_game.challenge || _setupPostponed || !_game.CanSubmit()) return false;
    if (!ProfileRules::SetupDue(_game.services.Save->CompletedRuns(), ProfileSetupComplete())) return false;
    ShowProfilePrompt(true);
    return true;
}

// True tells the caller that the player is being asked. This prompt is not the required one, so it
// does not block the menu button.
bool ProfilePrompt::AskIfNameless() {
    if (_game.services.Leaderboard->HasUsername()) return false;
    ShowProfilePrompt(false);
    return true;
}

void ProfilePrompt::OnEditUsernamePressed(const std::string& source) {
    // The required setup must not be replaced by an optional prompt, which could be left.
    if (_game.ui.RequiredProfileSetupVisible()) return;
    _game.Analytics().ButtonClick(AnalyticsButtons::EditName, source.empty() ? _game.ui.CurrentScreen() : source);
    AudioManager::Trigger(GameContext::ClickSound);
    ShowProfilePrompt(false);
}

void ProfilePrompt::ShowProfilePrompt(bool requiredSetup) {
    const bool free = !ProfileSetupComplete();
    // Only a player who has to pay counts as having seen the price; the first setup is free.
    if (!free) _game.services.RemoteTuning->MarkProfileEditPriceExposed();
    _game.ui.ShowUsernamePrompt(ProfileNameForInput(), _game.services.Leaderboard->CountryCode(), free, _game.Gems(),
                                requiredSetup, ProfileRenameCost());
}

void ProfilePrompt::OnSubmitUsername(const std::string& raw, const std::string& countryCode) {
    ILeaderboardService& account = *_game.services.Leaderboard;
    const UsernameCheck name = account.ValidateUsername(raw);
    if (!name) return _game.ui.SetUsernameError(*name.error);
    const auto country = CountryCatalog::TryGet(countryCode);
    if (!country) return _game.ui.SetUsernameError("Choose your country first.");

    // Taken before the request, because once the service accepts, the account holds the new
    // country and may count as set up. Asking then would find no change of country and could
    // charge for a free first setup.
    const Change change{.countryCode = country->Code,
                        .countryChanged = country->Code != CountryCatalog::Normalize(account.CountryCode()),
                        .free = !ProfileSetupComplete(),
                        .cost = ProfileRenameCost()};
    if (!ProfileRules::CanConfirm(change.free, account.Username(), account.CountryCode(), name.cleaned, countryCode))
        return;
    // Gems equal to the cost are enough: at a cost of 50, a player with 50 goes on and one with 49
    // is refused before anything is sent.
    if (!change.free && _game.Gems() < change.cost) return RefuseForLackOfGems(change.cost);

    // Set before the request goes out; `Complete` clears it after success, and a refusal resets
    // the prompt's state instead.
    _game.ui.SetUsernameBusy(true);
    const auto onResult = [this, change](bool ok, const ErrorText& error) {
        if (!ok) return OnRefused(change, error.value_or(""));
        OnAccepted(change);
    };
    account.UpdateProfile(raw, countryCode, WhileAlive(*this, onResult));
}

void ProfilePrompt::RefuseForLackOfGems(int cost) {
    _game.ui.ShakeUsernameGems();
    _game.ui.SetUsernameError(Format("Not enough gems. Renaming costs {0} gems.", cost));
    _game.Haptic(HapticEvent::UiTap);
}

void ProfilePrompt::OnRefused(const Change& change, const std::string& error) {
    if (IsFailureToConnect(error)) {
        // A player without a connection could not get past the required setup, so it is waived and
        // not asked for again while this object lives. Other errors, such as a refused name, leave
        // it required.
        _setupPostponed = true;
        _game.ui.WaiveRequiredProfileSetup();
    }
    _game.ui.ResetUsernameState(ProfileNameForInput(), _game.services.Leaderboard->CountryCode(), change.free,
                                _game.Gems(), change.cost);
    // Set after the reset, so that the message stands on the restored prompt.
    _game.ui.SetUsernameError(error);
}

void ProfilePrompt::OnAccepted(const Change& change) {
    IAnalyticsService& analytics = _game.Analytics();
    // The account has its new name by now, so the rows on the boards can take it over without a
    // fetch.
    _boards.UpdateSelfProfileInCachedRows();

    // Read before the spending, because the animation needs the balance it starts from.
    const std::int64_t gemsBefore = _game.Gems();
    // Stays false for a free change and also when the wallet does not pay; both are reported as a
    // submission without gems and complete at once.
    const bool spent = !change.free && _game.services.Wallet->TrySpend(Currency::Gem, change.cost);
    analytics.ButtonClick(spent ? AnalyticsButtons::SubmitUsernameGems : AnalyticsButtons::SubmitUsername,
                          AnalyticsScreens::UsernamePrompt);
    // The country is reported only if it is new and the account really holds it now.
    if (change.countryChanged && _game.services.Leaderboard->CountryCode() == change.countryCode)
        analytics.UserSetFlag(change.countryCode, FlagSourceFor(_game.ui.UsernamePromptSource()));
    if (!spent) return Complete();

    analytics.CurrencySpent(Currency::Gem, change.cost, "profile", "rename");
    // The prompt stays open until the animation has ended, and `Complete` closes it then.
    _game.ui.PlayUsernameSpend(gemsBefore, change.cost, WhileAlive(*this, [this] { Complete(); }));
}

void ProfilePrompt::Complete() {
    _game.ui.SetUsernameBusy(false);
    _game.ui.HideUsernamePrompt();
    // If there is no screen to go back to, the menu is built up from a full reset.
    if (!_game.ui.TryReturnFromUsernamePrompt()) {
        // The prompt may have come up over a finished duel, and the menu's buttons work only in the state `Menu`.
        _flow.ResetToMenu();
        _flow.ShowMenu();
        _boards.RefreshLeaderboard();
    }
    // Runs on both ways out, so records kept on the device are submitted under the profile just
    // accepted.
    _progress.SubmitLocalRecords();
}

} // namespace tendrio::game
