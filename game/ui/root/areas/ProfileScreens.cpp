/*
 * Manages the username prompt and the customize card, including the way back from each. Opening
 * the prompt records both the screen it came from and a return route, which is a function that
 * reopens the earlier card. Leaving the prompt uses up that route, or raises the main menu event
 * when there is none. The customize card borrows raw pointers to the wallet and save services, so
 * this class holds the shared owners. Connect needs the username view, but the customize card may
 * be found later.
 */
#include "game/ui/root/areas/ProfileScreens.h"

#include "game/core/services/AnalyticsVocabulary.h"
#include "game/ui/competition/profile/UsernameView.h"
#include "game/ui/competition/skins/CustomizeView.h"
#include "game/ui/root/Stage.h"
#include "game/ui/root/areas/BoardScreens.h"

namespace tendrio::game {
namespace {

constexpr CardStyle UsernameCard{.height = UsernameView::CardHeight, .notched = UsernameView::CardNotched};
// Shared by ShowCustomize and RestoreCustomize, so the card looks the same when the prompt leads
// back to it.
constexpr CardStyle CustomizeCard{
    .height = CustomizeView::CardHeight, .frameless = CustomizeView::CardFrameless, .dimAlpha = 210};

} // namespace

ProfileScreens::ProfileScreens(Stage& stage, BoardScreens& boards)
    : _stage(stage), _boards(boards), _usernamePromptSource(AnalyticsScreens::MainMenu) {}

void ProfileScreens::Connect() {
    UsernameView& username = *_stage.views.username;
    _stage.Relay(username.OnSubmitUsername, _stage.events.OnSubmitUsername);
    _stage.Relay(username.OnGemLanded, _stage.events.OnUnlockGemLanded);
    username.OnBack.Subscribe(_stage, [this] { LeaveUsernamePrompt(); });
    // Skipped when the card is absent; HasCustomizePanel then does the same wiring once it finds
    // one.
    if (_stage.views.customize) ConnectCustomize();
}

void ProfileScreens::ConnectCustomize() {
    CustomizeView& customize = *_stage.views.customize;
    _stage.Relay(customize.OnSkinSelected, _stage.events.OnCustomizeSkinSelected);
    customize.OnClose.Subscribe(_stage, [this] { CloseCustomize(); });
    ShareAnalytics();
}

void ProfileScreens::ShareAnalytics() {
    // Passes a raw pointer, so the stage has to keep the analytics object alive while the card
    // uses it. ConnectCustomize calls this as well, which lets a card found late receive it.
    if (_stage.views.customize) _stage.views.customize->SetAnalytics(_stage.Analytics().get());
}

void ProfileScreens::ShowUsernamePrompt(std::string_view currentName, std::string_view countryCode, bool isFree,
                                        std::int64_t gemBalance, bool requiredSetup, int renameCost) {
    // Source and route are both taken before the prompt is shown and tracked, while the current
    // screen is still the one being left. An empty screen name counts as the main menu.
    _usernamePromptSource = _stage.CurrentScreen().empty() ? AnalyticsScreens::MainMenu : _stage.CurrentScreen();
    _usernameReturn = CaptureReturnRoute();
    _stage.Show(*_stage.views.username, UsernameCard);
    _stage.views.username->ResetState(currentName, countryCode, isFree, gemBalance, requiredSetup, renameCost);
    _stage.TrackScreen(AnalyticsScreens::UsernamePrompt, Arrival::Automatic);
}

std::function<void()> ProfileScreens::CaptureReturnRoute() {
    if (_stage.CurrentScreen() == AnalyticsScreens::Customize) return [this] { RestoreCustomize(); };
    // Any other screen is left to the boards. They may return an empty function, which later means
    // there is no card to go back to.
    return _boards.CaptureReturnRoute();
}

bool ProfileScreens::RequiredProfileSetupVisible() const {
    // Both conditions matter: a hidden prompt that is still marked as required doesn't block
    // anything.
    return _stage.views.username->ActiveInHierarchy() && _stage.views.username->RequiredSetup();
}

void ProfileScreens::WaiveRequiredProfileSetup() {
    _stage.views.username->WaiveRequiredSetup();
}

bool ProfileScreens::TryReturnFromUsernamePrompt() {
    // The stored route is emptied before it runs, so it works once, and a route that opens the
    // prompt again can store a new one without losing it. The local copy also keeps the function
    // alive during the call.
    const std::function<void()> route = std::exchange(_usernameReturn, {});
    if (route) route();
    return static_cast<bool>(route);
}

void ProfileScreens::LeaveUsernamePrompt() {
    // A required set-up can't be left by going back; WaiveRequiredProfileSetup lifts this.
    if (RequiredProfileSetupVisible()) return;
    if (!TryReturnFromUsernamePrompt()) _stage.events.OnMainMenu.Raise();
}

void ProfileScreens::ResetUsernameState(std::string_view name, std::string_view countryCode, bool isFree,
                                        std::int64_t gemBalance, int renameCost) {
    UsernameView& username = *_stage.views.username;
    // The current required flag is read and handed straight back, because ResetState would
    // otherwise need a value that this method's callers don't supply.
    username.ResetState(name, countryCode, isFree, gemBalance, username.RequiredSetup(), renameCost);
}

void ProfileScreens::HideUsernamePrompt() {
    _stage.views.username->Hide();
}

void ProfileScreens::SetUsernameError(std::string_view message) {
    _stage.views.username->SetError(message);
}

void ProfileScreens::SetUsernameBusy(bool busy) {
    _stage.views.username->SetBusy(busy);
}

void ProfileScreens::ShakeUsernameGems() {
    _stage.views.username->ShakeGems();
}

void ProfileScreens::PlayUsernameSpend(std::int64_t gemsBefore, int cost, std::function<void()> onComplete) {
    _stage.views.username->PlaySpend(gemsBefore, cost, std::move(onComplete));
}

bool ProfileScreens::HasCustomizePanel() {
    if (FindLate(_stage.views.customize, _stage.Card(), "CustomizePanel")) ConnectCustomize();
    return static_cast<bool>(_stage.views.customize);
}

void ProfileScreens::ShowCustomize(std::string_view username, std::string_view countryCode, TendrioColor equipped,
                                   std::shared_ptr<IWalletService> wallet, std::shared_ptr<ISaveService> save,
                                   GameConfig& config) {
    if (!HasCustomizePanel()) return;
    CustomizeView& customize = *_stage.views.customize;
    _stage.Show(customize, CustomizeCard);
    // Must come before the moves below: get() on a moved-from pointer would give the card null.
    // Moving the owners doesn't move the objects, so the borrowed pointers stay valid. The
    // previous services are released only after the card has the new ones.
    customize.Populate(username, countryCode, equipped, wallet.get(), save.get(), &config, _stage.Analytics().get());
    _wallet = std::move(wallet);
    _save = std::move(save);
    _stage.TrackScreen(AnalyticsScreens::Customize, Arrival::Asked);
}

void ProfileScreens::RestoreCustomize() {
    if (!_stage.views.customize) return _stage.ReturnToMenu();
    // Shown without Populate, so the card keeps its earlier contents and still relies on the
    // services held here.
    _stage.Show(*_stage.views.customize, CustomizeCard);
    _stage.TrackScreen(AnalyticsScreens::Customize, Arrival::Asked);
}

void ProfileScreens::CloseCustomize() {
    _stage.views.overlay->Hide();
    // The card can close while another screen is current, and that screen must not be replaced by
    // the menu. The closed event follows last, when the card is already gone.
    if (_stage.CurrentScreen() == AnalyticsScreens::Customize) _stage.ReturnToMenu();
    _stage.events.OnCustomizeClosed.Raise();
}

} // namespace tendrio::game
