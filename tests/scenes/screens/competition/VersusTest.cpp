/*
 * Plays the part of the game towards the versus screens: calls on `ui` tell the lobby, the chase
 * readout and the result panel what happened, and the tests then read the visible texts, try the
 * buttons and compare the events heard. The screens are told their state step by step, so the
 * order of calls in a test is the order of a match: open the lobby, get a code, a rival joins,
 * both get ready. An event is compared as one line of text, its name followed by its argument, as
 * in "OnJoinRoom K7PX".
 */
#include <limits>

#include "game/services/match/CloudMatchService.h"
#include "game/ui/competition/versus/VersusLobbyView.h"
#include "game/ui/kit/Loc.h"
#include "platform/base/Strings.h"
#include "platform/device/Localization.h"
#include "platform/ui/text/InputField.h"
#include "tests/scenes/screens/ScreensTest.h"
#include "tests/support/ScreenQuery.h"

namespace tendrio::game {
namespace {

class Versus : public ScreensTest {
protected:
    Versus() {
        LISTEN(OnCreateRoom);
        LISTEN(OnJoinRoom);
        LISTEN(OnLeaveVersus);
        LISTEN(OnReady);
        LISTEN(OnVersusSelectMode);
    }

    void OpenLobby() {
        ui.ShowVersusLobby();
        // Gives the lobby time to come to rest before a test taps or reads it.
        Wait(0.4f);
    }
};

TEST_F(Versus, AHostWaitsForARivalAndGetsReady) {
    OpenLobby();
    EXPECT_EQ(HeardOnTapping("TimeTab"), Lines{"OnVersusSelectMode 1"});
    EXPECT_EQ(HeardOnTapping("CreateButton"), Lines{"OnCreateRoom"});
    // While a request is under way neither button may send a second one.
    ui.SetVersusBusy(true);
    EXPECT_FALSE(CanTap("CreateButton") || CanTap("JoinButton"));
    // The code ends the choice between making and joining a room, but getting ready has to wait
    // for a rival.
    ui.SetVersusRoomCode("WM4Q");
    EXPECT_EQ(TextOf("HostGroup/Code"), "WM4Q");
    EXPECT_FALSE(IsShowing("JoinGroup") || IsShowing("ReadyButton"));

    // TimeTab could be tapped at the start; with a rival in the room the mode is settled and it no
    // longer can.
    ui.SetVersusMode(GameMode::Endless, false);
    ui.SetVersusOpponentJoined("Nova", "ENDLESS");
    EXPECT_FALSE(CanTap("TimeTab"));
    EXPECT_EQ(HeardOnTapping("ReadyButton"), Lines{"OnReady"});
    // An empty rival's name is shown as "YOUR RIVAL", and a player who is ready cannot send
    // OnReady a second time.
    ui.SetVersusReadyState(true, "");
    EXPECT_EQ(TextOf("VersusLobbyPanel/Status"), "You are ready.\nWaiting for YOUR RIVAL…");
    EXPECT_FALSE(CanTap("ReadyButton"));
    EXPECT_EQ(HeardOnTapping("BackButton"), Lines{"OnLeaveVersus"});

    // Opening the lobby again must clear what the last visit left behind: the busy state, the
    // room's code, the rival and the status line.
    OpenLobby();
    EXPECT_TRUE(CanTap("CreateButton"));
    EXPECT_FALSE(IsShowing("HostGroup") || IsShowing("ReadyButton"));
    EXPECT_EQ(Find<Label>("VersusLobbyPanel/Status").Text(), "");
}

/// While the connection is away the player cannot get ready; once it is back, both readies are gone with it, and once
/// the room is found gone the player may make another.
TEST_F(Versus, ALostConnectionHoldsTheRoomUntilItIsBackOrTheRoomIsGone) {
    OpenLobby();
    ui.SetVersusRoomCode("WM4Q");
    ui.SetVersusOpponentJoined("Nova", "ENDLESS");
    ui.SetVersusReadyState(true, "Nova");
    ui.SetVersusConnectionLost();
    EXPECT_EQ(TextOf("VersusLobbyPanel/Status"), "The connection to the server was lost.");
    EXPECT_FALSE(CanTap("ReadyButton"));
    ui.SetVersusConnectionBack();
    EXPECT_EQ(HeardOnTapping("ReadyButton"), Lines{"OnReady"});

    // The end of the room is told in Error, not in Status, and the lobby falls back to the state
    // in which a room can be made.
    ui.SetVersusConnectionLost();
    ui.SetVersusRoomGone();
    EXPECT_EQ(TextOf("VersusLobbyPanel/Error"), "The room ended with the server.\nMake a new room to play again.");
    EXPECT_FALSE(IsShowing("ReadyButton") || IsShowing("HostGroup"));
    EXPECT_EQ(HeardOnTapping("CreateButton"), Lines{"OnCreateRoom"});
}

TEST_F(Versus, ACodeIsTypedInCapitalsAndSentByTheButtonOrByEnter) {
    OpenLobby();
    TypeInto("CodeInput", "k7px");
    PressKey(Key::Enter);
    EXPECT_EQ(Heard(), Lines{"OnJoinRoom K7PX"});
    // Enter neither empties the field nor holds the button back, so the tap sends the same code
    // again.
    EXPECT_EQ(HeardOnTapping("JoinButton"), Lines{"OnJoinRoom K7PX"});
}

TEST_F(Versus, TheCodeFieldTakesNoMoreCharactersThanARoomsCode) {
    OpenLobby();
    const std::string typed = "k7pxq2m9";
    TypeInto("CodeInput", typed);
    // The expected code is cut by the service's own constant, so the test follows a change of
    // length. With a length of 4, "k7pxq2m9" becomes "K7PX".
    const std::string code = ToUpper(typed.substr(0, CloudMatchService::CodeLength));
    EXPECT_EQ(Find<InputField>("CodeInput").Text(), code);
    EXPECT_EQ(HeardOnTapping("JoinButton"), Lines{"OnJoinRoom " + code});
}

TEST_F(Versus, ErrorsAndTheHandshakeFollowTheLocale) {
    // The texts come from a folder of the test's own, so the expectations do not hang on the
    // game's real tables. Each language holds just the keys that are read while it is selected.
    const TemporaryFolder strings;
    const std::filesystem::path table = strings.Path() / Loc::Table;
    WriteFileAtomically(strings.Path() / "locales.json",
                        R"([{"code": "en", "name": "English"}, {"code": "de", "name": "Deutsch"}])");
    WriteFileAtomically(table / "en/texts.json", R"({"roomfull": "Full", "codelength": "{0} letters"})");
    WriteFileAtomically(table / "de/texts.json",
                        R"({"roomfull": "Voll", "waitingdots": "Warte", "readywaiting": "Warte auf {0}"})");
    Localization::Load(strings.Path(), {});

    // An error may come as an English sentence or as a key, and both lead to the same text. The
    // sentence about the code's length fills the {0} of its entry with 4. A message that matches
    // nothing is shown as it came, and an empty one stays empty.
    const std::pair<std::string, std::string> errors[] = {{"That room is already full.", "Full"},
                                                          {"roomfull", "Full"},
                                                          {"Codes are 4 characters.", "4 letters"},
                                                          {"Something else.", "Something else."},
                                                          {"", ""}};
    for (const auto& [message, shown] : errors) EXPECT_EQ(VersusLobbyView::ResolveErrorMessage(message), shown);

    OpenLobby();
    ui.SetVersusError("roomfull");
    // The error was set in English, so the label must remember what it shows and not just the
    // finished text, or it would still read "Full".
    Localization::SelectLocale("de");
    EXPECT_EQ(TextOf("VersusLobbyPanel/Error"), "Voll");

    // The same for the status and the button: set in English, read in German. The rival's arrival
    // also has to clear the error above.
    Localization::SelectLocale("en");
    ui.SetVersusOpponentJoined("Nova", "");
    ui.SetVersusReadyState(true, "Nova");
    Localization::SelectLocale("de");
    EXPECT_EQ(TextOf("VersusLobbyPanel/Status"), "Warte auf NOVA");
    EXPECT_EQ(TextOf("ReadyButton"), "WARTE");
    EXPECT_EQ(Find<Label>("VersusLobbyPanel/Error").Text(), "");
}

TEST_F(Versus, TheChaseBannerTakesThePlaceOfTheReadout) {
    // The third text is the player's score less the rival's 2,000: 2001 gives "+1 AHEAD", 2000
    // gives "LEVEL" and 500 gives "1,500 BEHIND". An empty name is shown as RIVAL.
    for (const auto& [mine, lead] : {std::pair{2001, "+1 AHEAD"}, {2000, "LEVEL"}, {500, "1,500 BEHIND"}}) {
        ui.SetVersusHud(true, "", 2000, mine, true);
        EXPECT_EQ(VisibleTexts(), (Lines{"RIVAL — DOWN", "2,000", lead}));
    }
    constexpr float Forever = std::numeric_limits<float>::infinity();
    // The clock rounds up to whole seconds, so 64.2 is 65 seconds, "1:05". Negative and infinite
    // times must both end as "0:00".
    for (const auto& [seconds, clock] : {std::pair{64.2f, "1:05"}, {-3, "0:00"}, {Forever, "0:00"}}) {
        ui.SetChaseBanner(true, false, 1200, seconds, "Nova");
        // The readout is updated after the banner and must stay hidden all the same.
        ui.SetVersusHud(true, "Nova", 1200, 0, true);
        Step();
        EXPECT_EQ(VisibleTexts(), (Lines{"BEAT 1,200", clock}));
    }
    // When the rival is the one chasing, the banner gives the score that passes 1,200, which is
    // one more: 1,201.
    ui.SetChaseBanner(true, true, 1200, 0, "Nova");
    EXPECT_EQ(VisibleTexts(), Lines{"NOVA NEEDS 1,201"});
}

TEST_F(Versus, TheResultGivesItsReasonAndOffersARematchWhileTheRivalStays) {
    // The rival's score is 10 in every case. So 20 wins and 5 loses, while 10 is level and still a
    // defeat, with a reason of its own, because the score had to be passed. Either of the two
    // flags gives the reason in place of the scores.
    const struct {
        bool won;
        int mine;
        bool disconnected;
        bool connectionLost;
        std::string title;
        std::string verdictKey;
    } outcomes[] = {{true, 20, true, false, "VICTORY", "rivaldroppedout"},
                    // The player's own connection: whatever the scores, nobody won.
                    {true, 20, false, true, "NO CONTEST", "connectionlost"},
                    {true, 20, false, false, "VICTORY", "yououtclimbed"},
                    {false, 5, false, false, "DEFEAT", "theybeatyourscore"},
                    {false, 10, false, false, "DEFEAT", "ranoutbeforepassing"}};
    for (const auto& outcome : outcomes) {
        ui.ShowVersusResult(outcome.won, outcome.mine, 10, "Nova", outcome.disconnected, outcome.connectionLost);
        Wait(0.4f);
        EXPECT_EQ(TextOf("VersusResultPanel/Title"), outcome.title);
        EXPECT_EQ(TextOf("VersusResultPanel/Subtitle"), Loc::Get(outcome.verdictKey));
        EXPECT_EQ(CanTap("AgainButton"), !outcome.disconnected && !outcome.connectionLost);
    }

    // The loop ends on an outcome with neither flag set, so the panel still offers a rematch here.
    // A case added at the end of the list has to keep that.
    ui.SetVersusOpponentReady("Nova");
    EXPECT_EQ(HeardOnTapping("AgainButton"), Lines{"OnReady"});
    ui.SetVersusOpponentLeft("Nova");
    EXPECT_EQ(TextOf("RematchStatus"), "NOVA left the room.");
    EXPECT_FALSE(CanTap("AgainButton"));
    EXPECT_EQ(HeardOnTapping("LeaveButton"), Lines{"OnLeaveVersus"});

    // A rematch asked when the connection goes is not waited for.
    ui.ShowVersusResult(true, 20, 10, "Nova", false);
    ui.SetVersusReadyState(true, "Nova");
    ui.SetVersusConnectionLost();
    EXPECT_EQ(TextOf("RematchStatus"), "The connection to the server was lost.");
    EXPECT_FALSE(CanTap("AgainButton"));
    // Once the room is gone the result panel gives the advice alone, where the lobby also says
    // that the room ended.
    ui.SetVersusRoomGone();
    EXPECT_EQ(TextOf("RematchStatus"), "Make a new room to play again.");
    EXPECT_FALSE(CanTap("AgainButton"));
}

TEST_F(Versus, AGhostsNameGivesWayToThePiecesOfTheHud) {
    ui.SetHudVisible(true);
    ui.SetVersusHud(true, "Ada", 120, 100, false);
    ui.SetCombo(3, 1.2f, 0, true);
    // Level with the readout, with the combo line, and clear of them; beyond the top edge it is named above the
    // counters.
    const std::pair<float, bool> heights[] = {{200, false}, {117, false}, {400, true}, {56, true}};
    for (const auto& [y, shown] : heights) {
        ui.SetGhostLabel(true, "Ada", 195, y, 1);
        Step();
        EXPECT_EQ(IsShowing("GhostLabel"), shown) << y;
    }
    // The label is still at the last height, 56, so this also checks the place above the counters.
    EXPECT_THAT(ScreenQuery::CrowdedRunFrame(), testing::IsEmpty());
}

} // namespace
} // namespace tendrio::game
