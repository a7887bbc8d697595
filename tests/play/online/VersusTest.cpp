#include "platform/base/Files.h"
#include "server/Server.h"
#include "tests/main/ExpectedLog.h"
#include "tests/play/online/OnlineTest.h"
#include "tests/support/cloud/ServerProcess.h"

namespace tendrio::game {
namespace {

using testing::HasSubstr;

/// Ada, who is scripted, has joined the player's room.
class Versus : public OnlineTest {
protected:
    Versus() {
        save.SetHasRated(true);
        LaunchOnline();
        EarnGems(options.tuning.versus.unlockGems);
        TapWhenReady("VersusButton");
        WaitUntilHidden("VersusButton/Lock");
        ada.emplace(*this, Cloud(), "Ada");
        ada->Join(CreateRoom());
        ada->PressReady();
    }

    std::optional<OtherPlayer> ada;
};

TEST_F(Versus, ARoundStartsEvenWhenTheProfileIsDue) {
    GivenRuns(3);
    AgreeOnRound();
    Drop();
    ada->match.PublishFinal(0);
    TapWhenReady("LeaveButton");
    SubmitProfile("Grace", "SE");
    ExpectWorkingMenu();
}

TEST_F(Versus, ImpossibleProgressIsDropped) {
    AgreeOnRound();
    Drop();
    Die();
    const MatchProgress impossible[] = {
        {.t = 1, .y = 5e6f, .score = 9, .alive = true},
        {.t = 1, .y = -5e6f, .score = 9, .alive = true},
        {.t = 9000, .y = 5e6f, .score = 9, .alive = true},
    };
    for (const MatchProgress& progress : impossible) {
        ada->match.PublishProgress(progress);
        Step(5);
        EXPECT_FALSE(Parts().duel.Track().HasData());
    }
    ada->match.PublishProgress({.t = 2, .y = 900, .score = 55, .alive = true});
    Step(5);
    EXPECT_EQ(Parts().duel.OpponentScore(), 55);
}

TEST_F(Versus, ARivalWhoLeavesDuringTheCountdownLoses) {
    AgreeOnRound();
    ada.reset();
    WaitUntilShowing("VersusResultPanel");
    EXPECT_EQ(TextOf("VersusResultPanel/Title"), "VICTORY");
    EXPECT_FALSE(CanTap("AgainButton"));
}

/// The player hosts, and another game, in a process of its own, joins over a server in a third. Both bank gems.
class TwoGames : public OnlineTest {
protected:
    /// `guestMode` is what follows the guest's address and code.
    explicit TwoGames(std::vector<std::string> guestMode = {}) {
        save.SetPvpUnlocked(true);
        save.SetHasRated(true);
        options.tuning.modes.gemCurrencyEnabled = true;
        LaunchOnline(serverProcess.Url());
        const auto program = std::filesystem::path(ServerProcess::Program()).replace_filename("versus-guest");
        std::vector<std::string> command{program.string(), serverProcess.Url(), CreateRoom()};
        command.insert(command.end(), guestMode.begin(), guestMode.end());
        guest.emplace(command);
        WaitForPeer("the guest has joined", [&] { return Game().services.Match->OpponentPresent(); });
    }

    ServerProcess serverProcess{DataPath() / "server.sqlite"};
    std::optional<ChildProcess> guest;
};

TEST_F(TwoGames, PlayTwoRoundsOnEqualLevelsAndAgreeOnTheResults) {
    std::vector<std::string> asTheGuestSaw;
    std::set<int> levels;
    for (const float seconds : {0.0f, 4.0f}) {
        AgreeOnRound();
        PlayRound(seconds);
        const bool guestWon =
            TextOf("VersusResultPanel/Title") == "DEFEAT" && TextOf("Them/Score") != TextOf("You/Score");
        levels.insert(Sim().InitialLevelChecksum());
        asTheGuestSaw.push_back(fmt::format("level {}: {} {} to {}", Sim().InitialLevelChecksum(),
                                            guestWon ? "VICTORY" : "DEFEAT", TextOf("Them/Score"),
                                            TextOf("You/Score")));
    }
    WaitForPeer("the guest has left", [&] { return !Game().services.Match->OpponentPresent(); });
    ASSERT_EQ(guest->Wait(), EXIT_SUCCESS) << guest->Output();
    EXPECT_EQ(levels.size(), 2u);
    for (const std::string& round : asTheGuestSaw) EXPECT_THAT(guest->Output(), HasSubstr(round));
}

enum class Victim { Guest, Server };
enum class Moment { Lobby, Countdown, Playing, Spectating, Result };

class TwoGamesCutOff : public TwoGames, public testing::WithParamInterface<std::tuple<Victim, Moment>> {
protected:
    void PlayUpTo(Moment moment) {
        if (moment == Moment::Lobby) return;
        AgreeOnRound();
        if (moment == Moment::Result) return PlayRound(0);
        // Held, so that the guest's run cannot end the round first.
        guest->Signal(SIGSTOP);
        if (moment >= Moment::Playing) Drop();
        if (moment == Moment::Spectating) Die();
    }
};

TEST_P(TwoGamesCutOff, LeaveAWayOut) {
    const auto [victim, moment] = GetParam();
    AllowLog("[Match]");
    PlayUpTo(moment);
    if (victim == Victim::Server) {
        serverProcess.Stop(SIGKILL);
    } else {
        guest->Stop(SIGKILL);
        WaitForPeer("the guest is missed", [&] { return !Game().services.Match->OpponentPresent(); });
    }
    TapWhenReady(moment == Moment::Lobby ? "VersusLobbyPanel/BackButton" : "LeaveButton");
    ExpectWorkingMenu();
}

std::string CaseName(const testing::TestParamInfo<TwoGamesCutOff::ParamType>& info) {
    constexpr const char* Moments[] = {"InTheLobby", "InTheCountdown", "WhilePlaying", "WhileSpectating",
                                       "OnTheResult"};
    const auto [victim, moment] = info.param;
    return std::string(victim == Victim::Guest ? "Guest" : "Server") + Moments[static_cast<int>(moment)];
}

INSTANTIATE_TEST_SUITE_P(Killed, TwoGamesCutOff,
                         testing::Combine(testing::Values(Victim::Guest, Victim::Server),
                                          testing::Values(Moment::Lobby, Moment::Countdown, Moment::Playing,
                                                          Moment::Spectating, Moment::Result)),
                         CaseName);

enum class Cut { GuestKilled, ServerStopped, ServerStoppedWhileSpectating, ServerKilledAndRestarted };

/// Mid-round, both hold a gem that they picked up, and one of the three processes goes.
class TwoGamesMidRound : public TwoGames, public testing::WithParamInterface<Cut> {
protected:
    TwoGamesMidRound() : TwoGames({"--until-cut-off"}) {}
};

/// A rival who goes is beaten. When the server goes, as an operator stops it or as it dies and comes back without the
/// room, neither player can tell what the other did: nobody wins, nobody banks the gem, also a player who fell first
/// and watched the rival, and both cards say why, with the rival's score as last heard. The next start banks nothing
/// more either way.
TEST_P(TwoGamesMidRound, NobodyWinsWhenTheServerGoes) {
    AllowLog("[Match]");
    AgreeOnRound();
    Drop();
    Sim().gemsCollected = 1;
    const std::int64_t gems = Game().Gems();
    FlyAlongsidePeerUntil("the guest scores", [&] { return Parts().duel.OpponentScore() > 0; });
    switch (GetParam()) {
        case Cut::GuestKilled: guest->Stop(SIGKILL); break;
        case Cut::ServerStopped: serverProcess.Stop(SIGTERM); break;
        case Cut::ServerStoppedWhileSpectating:
            // Held, so that its run cannot end the round first.
            guest->Signal(SIGSTOP);
            Die();
            ASSERT_EQ(Game().contest.versus->Phase(), VersusPhase::Spectating);
            serverProcess.Stop(SIGTERM);
            guest->Signal(SIGCONT);
            break;
        case Cut::ServerKilledAndRestarted:
            serverProcess.Stop(SIGKILL);
            serverProcess.Start();
            break;
    }
    FlyAlongsidePeerUntil("the round is decided", [&] { return IsShowing("VersusResultPanel"); });
    const auto expectBankedAfterARestart = [&](int banked) {
        Restart();
        EXPECT_EQ(Game().Gems() - gems, banked);
    };

    if (GetParam() == Cut::GuestKilled) {
        EXPECT_EQ(TextOf("VersusResultPanel/Title"), "VICTORY");
        EXPECT_EQ(TextOf("VersusResultPanel/Subtitle"), "Your rival dropped out.");
        EXPECT_EQ(Game().Gems() - gems, 1);
        return expectBankedAfterARestart(1);
    }
    EXPECT_EQ(TextOf("VersusResultPanel/Title"), "NO CONTEST");
    EXPECT_EQ(TextOf("VersusResultPanel/Subtitle"), "The connection to the server was lost.");
    EXPECT_EQ(TextOf("Them/Score"), FormatValue(Parts().duel.OpponentScore(), "n0"));
    EXPECT_EQ(Game().Gems() - gems, 0);
    EXPECT_FALSE(CanTap("AgainButton"));
    ASSERT_EQ(guest->Wait(), EXIT_SUCCESS) << guest->Output();
    EXPECT_THAT(guest->Output(), HasSubstr("cut off: NO CONTEST / The connection to the server was lost. / gems +0"));
    if (GetParam() == Cut::ServerKilledAndRestarted) {
        // Once back, the room is gone with the rival's seat in it, which is no rival leaving.
        FlyAlongsidePeerUntil("the room is found gone", [&] { return !Game().services.Match->InMatch(); });
        EXPECT_EQ(TextOf("RematchStatus"), "Make a new room to play again.");
        EXPECT_EQ(LogCount("left the room"), 0);
        EXPECT_EQ(LogCount("[Match] lost the connection"), 1);
    }
    TapWhenReady("LeaveButton");
    ExpectWorkingMenu();
    expectBankedAfterARestart(0);
}

std::string CutName(const testing::TestParamInfo<Cut>& info) {
    constexpr const char* Names[] = {"GuestKilled", "ServerStopped", "ServerStoppedWhileSpectating",
                                     "ServerKilledAndRestarted"};
    return Names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(, TwoGamesMidRound,
                         testing::Values(Cut::GuestKilled, Cut::ServerStopped, Cut::ServerStoppedWhileSpectating,
                                         Cut::ServerKilledAndRestarted),
                         CutName);

/// Where both players are in a room outside a round.
enum class Seat { InTheLobby, ReadyInTheLobby, OnTheCard, AskingForARematch };

class TwoGamesAtRest : public TwoGames, public testing::WithParamInterface<Seat> {
protected:
    TwoGamesAtRest() : TwoGames({"--until-room-gone", OnTheCard() ? "1" : "0"}) {}

    static bool OnTheCard() { return GetParam() >= Seat::OnTheCard; }
    static const char* Status() { return OnTheCard() ? "RematchStatus" : "VersusLobbyPanel/Status"; }
    /// Where the lobby, once outside the room, says why.
    static const char* Verdict() { return OnTheCard() ? "RematchStatus" : "VersusLobbyPanel/Error"; }
    static const char* Button() { return OnTheCard() ? "AgainButton" : "ReadyButton"; }
};

/// The server stops, as docs/server.md says, and starts again on the same database without the room. Both players hear
/// that the connection was lost while it is away, and then that they need a new room, and neither hears the other
/// leave.
TEST_P(TwoGamesAtRest, AreToldOfTheConnectionAndThenOfTheRoomGoneWithTheServer) {
    AllowLog("[Match]");
    if (OnTheCard()) {
        AgreeOnRound();
        PlayRound(0);
    }
    guest->AwaitLine("in the room");
    if (GetParam() == Seat::ReadyInTheLobby || GetParam() == Seat::AskingForARematch) {
        TapWhenReady(Button());
        WaitForText(Status(), "You are ready.\nWaiting for " + ToUpper(Game().services.Match->OpponentName()) + "…");
    }

    ASSERT_EQ(serverProcess.Stop(SIGTERM), EXIT_SUCCESS);
    FlyAlongsidePeerUntil("the loss is told",
                          [&] { return TextOf(Status()) == "The connection to the server was lost."; });
    EXPECT_FALSE(CanTap(Button()));
    serverProcess.Start();
    FlyAlongsidePeerUntil("the room is found gone", [&] { return !Game().services.Match->InMatch(); });
    EXPECT_THAT(TextOf(Verdict()), testing::EndsWith("Make a new room to play again."));
    EXPECT_FALSE(CanTap(Button()));
    if (!OnTheCard()) EXPECT_TRUE(CanTap("CreateButton"));
    EXPECT_EQ(LogCount("left the room"), 0);
    EXPECT_EQ(LogCount("[Match] lost the connection"), 1);

    ASSERT_EQ(guest->Wait(), EXIT_SUCCESS) << guest->Output();
    const std::string outside = OnTheCard() ? "" : "The room ended with the server.\n";
    EXPECT_THAT(guest->Output(), HasSubstr("/ The connection to the server was lost. / " + outside +
                                           "Make a new room to play again.\n"));
    EXPECT_THAT(guest->Output(), testing::Not(HasSubstr("left the room")));
    TapWhenReady(OnTheCard() ? "LeaveButton" : "VersusLobbyPanel/BackButton");
    ExpectWorkingMenu();
}

std::string SeatName(const testing::TestParamInfo<Seat>& info) {
    constexpr const char* Names[] = {"InTheLobby", "ReadyInTheLobby", "OnTheCard", "AskingForARematch"};
    return Names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(, TwoGamesAtRest,
                         testing::Values(Seat::InTheLobby, Seat::ReadyInTheLobby, Seat::OnTheCard,
                                         Seat::AskingForARematch),
                         SeatName);

/// The players of the device's network have made all the accounts that the server makes from one address for now.
class RefusedSignUp : public OnlineTest {
protected:
    TemporaryFolder folder;
    server::Server server{{.database = folder.Path() / "server.sqlite", .signUpsPerAddress = {0, 0}}, {}};
};

TEST_F(RefusedSignUp, VersusSaysWhatHappenedAndWhenToTryAgain) {
    save.SetHasRated(true);
    options.offline = false;
    beforeStart = [this] { cloud::Configure(cloud::Settings::ForUrl(DataPath(), server.Address().Url())); };
    ExpectLog("too many accounts were made from here");
    LaunchToMenu();
    WaitForPeer("the start-up has failed", [&] { return Game().services.Leaderboard->Finished(); });
    ASSERT_FALSE(Game().backendReady);
    EarnGems(options.tuning.versus.unlockGems);
    TapWhenReady("VersusButton");
    WaitUntilHidden("VersusButton/Lock");
    TapWhenReady("VersusButton");
    WaitForText("VersusLobbyPanel/Status", "Too many sign-ups here. Restart later.");
    EXPECT_FALSE(CanTap("CreateButton") || CanTap("JoinButton"));

    // The profile, which needs the account too, says the same.
    std::optional<ErrorText> named;
    Game().services.Leaderboard->FinalizeProfile("Grace", "SE", [&](bool, ErrorText error) { named = error; });
    WaitForPeer("the profile is answered", [&] { return named.has_value(); });
    EXPECT_EQ(*named, "Too many sign-ups here. Restart later.");
}

} // namespace
} // namespace tendrio::game
