#pragma once

#include <string>
#include <string_view>

#include "game/core/sim/GameMode.h"
#include "platform/ui/Image.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/InputField.h"

namespace tendrio::game {

/// The card of a live room: create one or join by code, choose the mode, press ready. It talks to no service; the
/// driver runs the room and tells it what happened. An empty name stands for an unknown one.
class VersusLobbyView final : public UiComponent {
public:
    static constexpr float CardHeight = 651;

    enum class LobbyState {
        None,
        WaitingForRival,
        OpponentJoined,
        ReadyState,
        OpponentReady,
        OpponentLeft,
        ConnectionLost,
        RoomGone
    };

    struct Widgets {
        Handle<Label> status;
        Handle<Label> error;
        Handle<Image> endlessTab;
        Handle<Image> timeTab;
        Handle<Button> endlessTabBtn;
        Handle<Button> timeTabBtn;
        /// The picture of the opponent, and the one in its place while there is none.
        Handle<GameObject> rival;
        Handle<GameObject> emptySeat;
        /// The ways into a room.
        Handle<GameObject> joinGroup;
        Handle<Button> createBtn;
        Handle<InputField> codeInput;
        Handle<Button> joinBtn;
        Handle<Label> codeLabel;
        /// What the room shows its host, around the code, and its guest.
        Handle<GameObject> hostGroup;
        Handle<GameObject> guestGroup;
        /// Shown while busy, until both players are in the room.
        Handle<GameObject> spinner;
        Handle<Button> readyBtn;
        Handle<Label> readyLabel;
        Handle<Button> backBtn;
    };

    Event<> OnCreateRoom;
    Event<const std::string&> OnJoinRoom;
    Event<> OnLeaveVersus;
    Event<> OnReady;
    /// The tabs do not change until `SetMode` answers.
    Event<GameMode> OnVersusSelectMode;

    explicit VersusLobbyView(Widgets widgets) : _widgets(std::move(widgets)) {}

    /// Starts over, but for the mode tabs.
    void Populate();
    void SetTimeTrialEnabled(bool enabled);
    void SetMode(GameMode mode, bool interactable);
    void SetRoomCode(std::string_view code);
    void SetJoined();
    void SetOpponentJoined(std::string_view opponentName, std::string_view modeLabel);
    void SetReadyState(bool ready, std::string_view opponentName);
    void SetOpponentReady(std::string_view opponentName);
    void SetOpponentLeft(std::string_view opponentName);
    /// The player's own connection, until it is back or the room is found gone.
    void SetConnectionLost();
    /// In the room as it was, but that a ready of either player is gone with the connection.
    void SetConnectionBack();
    /// The room ended with the server: the player is outside again, and may make another.
    void SetRoomGone();
    /// The caller localizes it.
    void SetStatus(std::string_view message);
    void SetError(std::string_view message);
    void SetBusy(bool busy);

    /// The player's text for a key or for one of the room service's messages; any other text as it is.
    static std::string ResolveErrorMessage(std::string_view message);

private:
    enum class Place { Outside, AloneInRoom, Together };

    void OnCreate() override;

    void WireButtons();
    void SetUpCodeInput();
    void Join();
    void ShowPlace(Place place);
    void ShowRival(bool present);
    void Enter(LobbyState state, std::string_view opponentName);
    void ShowStateTexts();
    void ApplyStrings();

    Widgets _widgets;
    LobbyState _state = LobbyState::None;
    LobbyState _stateBeforeLoss = LobbyState::None;
    bool _timeTrialEnabled = true;
    std::string _lastOpponentName;
    std::string _lastModeLabel;
    std::string _lastErrorKeyOrMessage;
};

} // namespace tendrio::game
