/*
 * Turns the driver's reports about a room into what the card shows, and the player's presses into
 * events. A report such as SetOpponentJoined picks the visible groups, switches the ready button
 * and ends in Enter, which stores the state and the rival's name and has the status line written
 * from them. The card keeps the state, name, mode label and raw error, so that ApplyStrings can
 * write the texts again in another language. ShowPlace tells host from guest by the code label, so
 * a new code has to be set before it runs.
 */
#include "game/ui/competition/versus/VersusLobbyView.h"

#include <algorithm>
#include <array>

#include "game/ui/competition/versus/OpponentName.h"

namespace tendrio::game {
namespace {

// Ties the exact English wording of a message to the key of its localized text.
struct KnownError {
    std::string_view message;
    std::string_view key;
};

// ResolveErrorMessage compares whole texts, so a message that differs by a single full stop is not
// found here and is shown untranslated. The size has to grow with the rows: one row too many does
// not compile.
constexpr std::array<KnownError, 17> KnownErrors{{
    {"Couldn't open a room. Try again.", "couldntopenroom"},
    {"Offline.", "offline"},
    {"Can't reach the server. Check your connection.", "cantreachserver"},
    {"That room is already full.", "roomfull"},
    {"Not connected.", "notconnected"},
    {"That room is broken. Make a new one.", "roombroken"},
    {"That's your own room.", "yourownroom"},
    {"No room with that code.", "noroomwithcode"},
    {"Not signed in. Restart the app.", "notsignedin"},
    {"You have too many rooms open. A room that nobody plays in closes after half an hour.", "roomsheld"},
    {"Too many rooms are open on your network. Try again later.", "roomsheldnetwork"},
    {"You opened rooms too fast. Try again in a minute.", "roomsopened"},
    {"Rooms were opened too fast on your network. Try again in a minute.", "roomsopenednetwork"},
    {"You looked up too many rooms. Try again in a minute.", "roomslookedup"},
    {"Too many rooms were looked up on your network. Try again in a minute.", "roomslookedupnetwork"},
    {"Too many players have been in that room. Make a new one.", "roomsawtoomany"},
    {"The server is busy. Try again in a minute.", "serverbusy"},
}};

} // namespace

void VersusLobbyView::Populate() {
    // With no state, a change of language leaves the status line alone until the next report
    // enters one.
    _state = LobbyState::None;
    ShowPlace(Place::Outside);
    _widgets.codeLabel->SetText("");
    _widgets.codeInput->SetText("");
    _widgets.readyBtn->SetActive(false);
    SetStatus("");
    SetError("");
    SetBusy(false);
}

void VersusLobbyView::SetTimeTrialEnabled(bool enabled) {
    _timeTrialEnabled = enabled;
    _widgets.timeTab->SetActive(enabled);
    _widgets.timeTabBtn->SetActive(enabled);
}

void VersusLobbyView::SetMode(GameMode mode, bool interactable) {
    constexpr Color Selected = Color::Rgb(0x8e5bff);
    constexpr Color Other{0.08f, 0.11f, 0.28f, 0.9f};
    // A time trial that is switched off lights the endless tab instead, because the time tab is
    // hidden then.
    const bool timeTrial = mode == GameMode::TimeTrial && _timeTrialEnabled;
    _widgets.endlessTab->SetColor(timeTrial ? Other : Selected);
    _widgets.timeTab->SetColor(timeTrial ? Selected : Other);
    _widgets.endlessTabBtn->SetInteractable(interactable);
    _widgets.timeTabBtn->SetInteractable(interactable);
}

void VersusLobbyView::SetRoomCode(std::string_view code) {
    _widgets.codeLabel->SetText(code);
    // An empty code clears the label and leaves place and state as they are. From then on
    // ShowPlace takes the player for a guest.
    if (code.empty()) return;
    ShowPlace(Place::AloneInRoom);
    Enter(LobbyState::WaitingForRival, {});
}

// Keeps the state and takes no name, so the status line and the ready button wait for
// SetOpponentJoined.
void VersusLobbyView::SetJoined() {
    ShowPlace(Place::Together);
}

void VersusLobbyView::SetOpponentJoined(std::string_view opponentName, std::string_view modeLabel) {
    // Has to be stored before Enter formats it into the status line. It arrives as finished text,
    // so a change of language puts the same label back.
    _lastModeLabel = modeLabel;
    ShowPlace(Place::Together);
    _widgets.readyBtn->SetActive(true);
    _widgets.readyBtn->SetInteractable(true);
    SetError("");
    Enter(LobbyState::OpponentJoined, opponentName);
}

void VersusLobbyView::SetReadyState(bool ready, std::string_view opponentName) {
    // A false does not take a ready back. The button is enabled again by SetOpponentJoined or
    // SetConnectionBack.
    if (!ready) return;
    _widgets.readyBtn->SetInteractable(false);
    Enter(LobbyState::ReadyState, opponentName);
}

void VersusLobbyView::SetOpponentReady(std::string_view opponentName) {
    // The button and its label stay as they are: a player who is not ready can still press it, and
    // one who is keeps the waiting label.
    Enter(LobbyState::OpponentReady, opponentName);
}

void VersusLobbyView::SetOpponentLeft(std::string_view opponentName) {
    // Only the picture changes. The player is still in the room, so the host's or guest's group
    // stays up.
    ShowRival(false);
    _widgets.readyBtn->SetInteractable(false);
    SetError("");
    Enter(LobbyState::OpponentLeft, opponentName);
}

void VersusLobbyView::SetConnectionLost() {
    // A second report of the same loss must not store ConnectionLost itself, or SetConnectionBack
    // would have no state to return to.
    if (_state != LobbyState::ConnectionLost) _stateBeforeLoss = _state;
    _widgets.readyBtn->SetInteractable(false);
    Enter(LobbyState::ConnectionLost, _lastOpponentName);
}

void VersusLobbyView::SetConnectionBack() {
    // A late report must not undo what followed the loss, such as RoomGone.
    if (_state != LobbyState::ConnectionLost) return;
    switch (_stateBeforeLoss) {
        case LobbyState::OpponentJoined:
        case LobbyState::ReadyState:
        case LobbyState::OpponentReady:
            // The server gave up the seat of the player whose connection it lost, and the rival stood down.
            _widgets.readyBtn->SetInteractable(true);
            return Enter(LobbyState::OpponentJoined, _lastOpponentName);
        // A player who was waiting alone, or whose rival had left, has nobody to be ready with, so
        // the button stays disabled.
        default: return Enter(_stateBeforeLoss, _lastOpponentName);
    }
}

void VersusLobbyView::SetRoomGone() {
    // A code left behind would make ShowPlace show the host's group when the player next joins
    // somebody else's room.
    _widgets.codeLabel->SetText("");
    ShowPlace(Place::Outside);
    _widgets.readyBtn->SetActive(false);
    SetBusy(false);
    Enter(LobbyState::RoomGone, _lastOpponentName);
    // Outside a room the status line gives way to the ways in, and the lobby's trouble is said between them.
    SetError("roomendedwithserver");
}

void VersusLobbyView::SetStatus(std::string_view message) {
    _widgets.status->SetText(message);
}

void VersusLobbyView::SetError(std::string_view message) {
    // Kept as it was given, not as it is shown, so that ApplyStrings can resolve it again in the
    // new language.
    _lastErrorKeyOrMessage = message;
    _widgets.error->SetText(ResolveErrorMessage(message));
}

// The back button is left out, so the player can still leave while a request runs.
void VersusLobbyView::SetBusy(bool busy) {
    _widgets.createBtn->SetInteractable(!busy);
    _widgets.joinBtn->SetInteractable(!busy);
    _widgets.codeInput->SetInteractable(!busy);
    _widgets.spinner->SetActive(busy);
}

std::string VersusLobbyView::ResolveErrorMessage(std::string_view message) {
    if (message.empty()) return {};
    // Keys go first, then the service's known sentences, then the one sentence with a number in
    // it. What is left is shown as it came.
    if (Loc::Has(message)) return Loc::Get(message);
    if (const auto* known = std::ranges::find(KnownErrors, message, &KnownError::message); known != KnownErrors.end())
        return Loc::Get(known->key);
    // The length varies, so this sentence cannot stand in the table. "Codes are 6 characters."
    // splits at its spaces into "Codes", "are", "6" and "characters.", and piece 2 is the number.
    if (message.starts_with("Codes are ") && message.ends_with(" characters."))
        return Loc::Format("codelength", Split(message, ' ')[2]);
    return std::string(message);
}

void VersusLobbyView::OnCreate() {
    WireButtons();
    SetUpCodeInput();
    Loc::LocaleChanged().Subscribe(*this, &VersusLobbyView::ApplyStrings);
}

void VersusLobbyView::WireButtons() {
    _widgets.createBtn->OnClick.Subscribe(*this, [this] { OnCreateRoom.Raise(); });
    _widgets.joinBtn->OnClick.Subscribe(*this, &VersusLobbyView::Join);
    _widgets.backBtn->OnClick.Subscribe(*this, [this] { OnLeaveVersus.Raise(); });
    _widgets.readyBtn->OnClick.Subscribe(*this, [this] { OnReady.Raise(); });
    _widgets.endlessTabBtn->OnClick.Subscribe(*this, [this] { OnVersusSelectMode.Raise(GameMode::Endless); });
    _widgets.timeTabBtn->OnClick.Subscribe(*this, [this] {
        if (_timeTrialEnabled) OnVersusSelectMode.Raise(GameMode::TimeTrial);
    });
}

void VersusLobbyView::SetUpCodeInput() {
    InputField& input = *_widgets.codeInput;
    input.SetCaretColor(Color::White());
    input.SetCaretWidth(3);
    input.OnValueChanged.Subscribe(*this, [&input](const std::string& text) {
        // "ab3" is written back as "AB3". If that raises the event again, the text already equals
        // its capitals and the handler stops there.
        if (const std::string capitals = ToUpper(text); capitals != text) input.SetText(capitals);
    });
    input.OnSubmit.Subscribe(*this, [this](const std::string&) { Join(); });
}

void VersusLobbyView::Join() {
    // A copy, because a handler may reset the card.
    OnJoinRoom.Raise(std::string(_widgets.codeInput->Text()));
}

void VersusLobbyView::ShowPlace(Place place) {
    // The label is the card's only record of who made the room: SetRoomCode fills it for the host,
    // and a guest's stays empty.
    const bool hasCode = !_widgets.codeLabel->Text().empty();
    _widgets.joinGroup->SetActive(place == Place::Outside);
    _widgets.hostGroup->SetActive(place != Place::Outside && hasCode);
    _widgets.guestGroup->SetActive(place != Place::Outside && !hasCode);
    ShowRival(place == Place::Together);
    // Ends the waiting picture only. The buttons that SetBusy disabled stay so until it is called
    // with false.
    if (place == Place::Together) _widgets.spinner->SetActive(false);
}

void VersusLobbyView::ShowRival(bool present) {
    _widgets.rival->SetActive(present);
    _widgets.emptySeat->SetActive(!present);
}

void VersusLobbyView::Enter(LobbyState state, std::string_view opponentName) {
    _state = state;
    _lastOpponentName = opponentName;
    ShowStateTexts();
}

void VersusLobbyView::ShowStateTexts() {
    // The rival's name is the first argument of each status text and the mode label the second.
    // Without a ready key the button keeps the label it has.
    const auto show = [this](std::string_view statusKey, std::string_view readyKey = {}) {
        SetStatus(Loc::Format(statusKey, OpponentInSentence(_lastOpponentName), _lastModeLabel));
        if (!readyKey.empty()) _widgets.readyLabel->SetText(ToUpper(Loc::Get(readyKey)));
    };
    switch (_state) {
        case LobbyState::None: return;
        case LobbyState::WaitingForRival: return show("waitingforrival");
        case LobbyState::OpponentJoined: return show("opponenthere", "ready");
        case LobbyState::ReadyState: return show("readywaiting", "waitingdots");
        case LobbyState::OpponentReady: return show("opponentready");
        case LobbyState::OpponentLeft: return show("opponentleftlobby", "ready");
        case LobbyState::ConnectionLost: return show("connectionlost");
        case LobbyState::RoomGone: return SetStatus("");
    }
}

void VersusLobbyView::ApplyStrings() {
    // A text given straight to SetStatus is not kept, so in a room the state's own text replaces
    // it here.
    ShowStateTexts();
    _widgets.error->SetText(ResolveErrorMessage(_lastErrorKeyOrMessage));
}

} // namespace tendrio::game
