/*
 * Fills the card after a duel and follows the talk about a rematch on it. Populate stores the
 * result and writes all texts; the later reports go through Enter and renew only the rematch line.
 * A change of language rebuilds the texts from the stored fields. Once the rematch button is
 * disabled, only another Populate can enable it.
 */
#include "game/ui/competition/versus/VersusResultView.h"

#include "game/ui/competition/versus/OpponentName.h"
#include "game/ui/kit/Theme.h"

namespace tendrio::game {

void VersusResultView::Populate(bool won, int myScore, int theirScore, std::string_view opponentName, bool disconnected,
                                bool connectionLost) {
    constexpr Color Victory = Color::Rgb(0xffe56b);
    // The player's own lost connection overrules a win: won and connectionLost both true store
    // _won as false, so the title reads "nocontest" and not "victory".
    won = won && !connectionLost;
    _connectionLost = connectionLost;
    _won = won;
    _myScore = myScore;
    _theirScore = theirScore;
    _disconnected = disconnected;
    _widgets.wonArt->SetActive(won);
    _widgets.lostArt->SetActive(!won);
    _widgets.title->SetColor(won ? Victory : connectionLost ? theme::Ink : theme::Pink);
    _widgets.youScore->SetText(FormatValue(myScore, "n0"));
    _widgets.themScore->SetText(FormatValue(theirScore, "n0"));
    _widgets.againBtn->SetInteractable(!disconnected && !connectionLost);
    Enter(ResultState::Populated, opponentName);
}

void VersusResultView::SetReadyWaiting(std::string_view opponentName) {
    _widgets.againBtn->SetInteractable(false);
    Enter(ResultState::ReadyWaiting, opponentName);
}

void VersusResultView::SetOpponentReady(std::string_view opponentName) {
    Enter(ResultState::OpponentReady, opponentName);
}

void VersusResultView::SetOpponentLeft(std::string_view opponentName) {
    _widgets.againBtn->SetInteractable(false);
    Enter(ResultState::OpponentLeft, opponentName);
}

void VersusResultView::SetConnectionLost() {
    _widgets.againBtn->SetInteractable(false);
    Enter(ResultState::ConnectionLost, _opponentName);
}

void VersusResultView::SetNewRoomNeeded() {
    _widgets.againBtn->SetInteractable(false);
    Enter(ResultState::NewRoomNeeded, _opponentName);
}

void VersusResultView::OnCreate() {
    _widgets.againBtn->OnClick.Subscribe(*this, [this] { OnReady.Raise(); });
    _widgets.leaveBtn->OnClick.Subscribe(*this, [this] { OnLeaveVersus.Raise(); });
    Loc::LocaleChanged().Subscribe(*this, &VersusResultView::ApplyStrings);
}

void VersusResultView::Enter(ResultState state, std::string_view opponentName) {
    _state = state;
    _opponentName = opponentName;
    // Only a new result changes the title, the verdict and the rival's heading.
    if (state == ResultState::Populated) {
        ApplyStrings();
    } else {
        _widgets.rematchStatus->SetText(RematchStatus());
    }
}

// The order matters. A rival who dropped out is the reason even when the player won, so that is
// asked before _won. Among defeats, 900 against 1200 gives "theybeatyourscore", while 900 against
// 900 or less gives "ranoutbeforepassing".
std::string_view VersusResultView::VerdictKey() const {
    if (_connectionLost) return "connectionlost";
    if (_disconnected) return "rivaldroppedout";
    if (_won) return "yououtclimbed";
    return _myScore < _theirScore ? "theybeatyourscore" : "ranoutbeforepassing";
}

std::string VersusResultView::RematchStatus() const {
    const std::string name = OpponentInSentence(_opponentName);
    switch (_state) {
        case ResultState::ReadyWaiting: return Loc::Format("readywaiting", name);
        case ResultState::OpponentReady: return Loc::Format("opponentready", name);
        case ResultState::OpponentLeft: return Loc::Format("opponentleft", name);
        case ResultState::ConnectionLost: return Loc::Get("connectionlost");
        case ResultState::NewRoomNeeded: return Loc::Get("newroomafterlost");
        // Populated lands here: nobody has answered yet, so the line follows from how the duel
        // ended. After a lost connection it asks for a new room, even if the rival is marked as
        // disconnected too.
        default:
            if (_connectionLost) return Loc::Get("newroomafterlost");
            return Loc::Get(_disconnected ? "rivalleftroom" : "rematchsameroom");
    }
}

void VersusResultView::ApplyStrings() {
    // Before the first Populate the fields hold their defaults, which would read as a defeat.
    if (_state == ResultState::None) return;
    _widgets.title->SetText(ToUpper(Loc::Get(_won ? "victory" : _connectionLost ? "nocontest" : "defeat")));
    _widgets.subtitle->SetText(Loc::Get(VerdictKey()));
    _widgets.themName->SetText(OpponentHeading(_opponentName));
    _widgets.rematchStatus->SetText(RematchStatus());
}

} // namespace tendrio::game
