#pragma once

#include <string>
#include <string_view>

#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Label.h"

namespace tendrio::game {

/// The card after a duel: who won and why, both scores, and the handshake for a rematch. An empty name stands for an
/// unknown one.
class VersusResultView final : public UiComponent {
public:
    static constexpr float CardHeight = 651;

    enum class ResultState {
        None,
        Populated,
        ReadyWaiting,
        OpponentReady,
        OpponentLeft,
        ConnectionLost,
        NewRoomNeeded
    };

    struct Widgets {
        /// The pictures of the two outcomes.
        Handle<GameObject> wonArt;
        Handle<GameObject> lostArt;
        Handle<Label> title;
        Handle<Label> subtitle;
        Handle<Label> youScore;
        Handle<Label> themScore;
        Handle<Label> themName;
        Handle<Label> rematchStatus;
        Handle<Button> againBtn;
        Handle<Button> leaveBtn;
    };

    /// The player wants a rematch.
    Event<> OnReady;
    Event<> OnLeaveVersus;

    explicit VersusResultView(Widgets widgets) : _widgets(std::move(widgets)) {}

    /// A lost `connectionLost` is the player's own: the card says so, and neither player won.
    void Populate(bool won, int myScore, int theirScore, std::string_view opponentName, bool disconnected,
                  bool connectionLost = false);
    void SetReadyWaiting(std::string_view opponentName);
    void SetOpponentReady(std::string_view opponentName);
    void SetOpponentLeft(std::string_view opponentName);
    /// The player's own connection, after the round: no rematch can be asked meanwhile.
    void SetConnectionLost();
    /// The room is gone with the server, or the rival has heard the player leave it, so a rematch needs a new room.
    void SetNewRoomNeeded();

private:
    void OnCreate() override;

    void Enter(ResultState state, std::string_view opponentName);
    std::string_view VerdictKey() const;
    std::string RematchStatus() const;
    void ApplyStrings();

    Widgets _widgets;
    ResultState _state = ResultState::None;
    bool _won = false;
    bool _disconnected = false;
    bool _connectionLost = false;
    int _myScore = 0;
    int _theirScore = 0;
    std::string _opponentName;
};

} // namespace tendrio::game
