/*
 * Runs the leaderboard and ghost services of one player, Ada, against a test server. Scores arrive
 * through her services or are written straight into the server for her rivals. Helpers start a
 * call, wait for its answer and turn it into plain values, so that most expectations are short
 * lines of text. Boards and ghosts come in a global and a weekly form, and moving the wall clock
 * on by seven days leaves the weekly ones behind.
 */
#include "game/services/cloud/CloudDocuments.h"
#include "tests/game/services/OnlineFixture.h"

namespace tendrio::game {
namespace {

using namespace std::chrono_literals;
using enum LeaderboardPeriod;
using testing::ElementsAre;
using testing::IsEmpty;
using Rows = ILeaderboardService::Rows;

constexpr GameMode Endless = GameMode::Endless;

// The default length is the shortest that can be published; one sample fewer is refused.
GhostRun RunScoring(int score, int samples = GhostRun::MinSamples) {
    GhostRun run{.seed = 77, .score = score};
    for (int i = 0; i < samples; ++i)
        run.samples.push_back({.t = 0.1f * static_cast<float>(i), .alive = true, .attached = true, .anchorId = i});
    return run;
}

class Boards : public OnlineFixture {
protected:
    /// On the global and on this week's board.
    void GivenScores(const std::map<std::string, int>& scores) {
        // The operator writes straight to both boards, past the services. The name serves as
        // document key and display name, so these rows need no launched player.
        for (const auto& [name, score] : scores) {
            for (const LeaderboardPeriod period : {Global, Weekly})
                server.Operator().Set(CloudDocuments::BoardOf(period) + "/" + name,
                                      {{"displayName", name}, {"endless", score}});
        }
    }

    void Submit(int score) {
        EXPECT_TRUE(Succeeds([&](auto done) { boards.SubmitScore(Endless, score, done); }));
        EXPECT_TRUE(Succeeds([&](auto done) { boards.SubmitWeeklyScore(Endless, score, FenkWeek::Current(), done); }));
    }

    /// A line for each row, or the error alone.
    std::vector<std::string> Lines(auto fetch) {
        const auto [rows, error] = Ask<std::optional<Rows>, ErrorText>(fetch);
        EXPECT_NE(rows.has_value(), error.has_value());
        // The error becomes the single line, so that a test can match failures and rows with the
        // same ElementsAre.
        if (error) return {*error};
        std::vector<std::string> lines;
        for (const auto& row : *rows)
            lines.push_back(fmt::format("{} {}{}", row.name, row.value, row.hasGhost ? " ghost" : ""));
        return lines;
    }

    auto Top(LeaderboardPeriod period, LeaderboardTab tab = LeaderboardTab::Run, int limit = 100) {
        return Lines([&](auto done) { boards.FetchTop(tab, period, limit, done); });
    }
    auto Above(int score, int limit) {
        return Lines([&](auto done) { boards.FetchRankWindowAbove(Endless, score, limit, done); });
    }
    auto Below(int score, int limit) {
        return Lines([&](auto done) { boards.FetchRankWindowBelow(Endless, score, limit, done); });
    }
    auto Rivals(std::vector<int> rungs) {
        return Lines([&](auto done) { boards.FetchRivals(Endless, rungs, done); });
    }
    auto Rank(int score, LeaderboardPeriod period = Global) {
        return Ask<int, ErrorText>(
            [&](auto done) { boards.FetchPlayerRank(LeaderboardTab::Run, period, score, done); });
    }

    bool Publish(const GhostRun& run, LeaderboardPeriod period) {
        return Succeeds([&](auto done) { ada->ghosts.Publish(run, period, done); });
    }
    auto AdasGhost(OnlinePlayer& asker, LeaderboardPeriod period) {
        return Ask<std::optional<GhostRun>, ErrorText>(
            [&](auto done) { asker.ghosts.Fetch(uid, Endless, period, done); });
    }

    // The order matters: `boards` refers into `ada`, and `uid` is read through it. Once `ada` is
    // reset `boards` dangles, while `uid` is a copy and stays usable.
    std::unique_ptr<OnlinePlayer> ada = LaunchAs("Ada");
    ILeaderboardService& boards = ada->boards;
    const std::string uid = boards.Uid();
};

// Neither a run nor an error: a ghost that is not there is a normal answer.
const std::tuple<std::optional<GhostRun>, ErrorText> NoGhost;

TEST_F(Boards, ListTheBestFirstWithoutThoseWhoHaveNotScored) {
    GivenScores({{"Bob", 900}, {"Cy", 0}, {"Di", 100}});
    // Without a displayName the row is listed as Anon.
    server.Operator().Set("scores/nameless", {{"endless", 50}});
    Submit(700);
    // A lower one, as from an older copy of the device's records, leaves the player's own.
    Submit(500);
    EXPECT_TRUE(Succeeds([&](auto done) { boards.SubmitStars(31, done); }));
    EXPECT_TRUE(Succeeds([&](auto done) { boards.SubmitWeeklyStars(4, FenkWeek::Current(), done); }));
    // A negative score is answered as a success and yet puts no row on the time trial board, as
    // checked below.
    EXPECT_TRUE(Succeeds([&](auto done) { boards.SubmitScore(GameMode::TimeTrial, -5, done); }));

    EXPECT_THAT(Top(Global), ElementsAre("Bob 900", "Ada 700", "Di 100", "Anon 50"));
    EXPECT_THAT(Top(Weekly, LeaderboardTab::Run, 2), ElementsAre("Bob 900", "Ada 700"));
    EXPECT_THAT(Top(Global, LeaderboardTab::Stars), ElementsAre("Ada 31"));
    EXPECT_THAT(Top(Weekly, LeaderboardTab::Stars), ElementsAre("Ada 4"));
    EXPECT_THAT(Lines([&](auto done) { boards.FetchTop(GameMode::TimeTrial, 100, done); }), IsEmpty());

    // Asked for directly, since Lines drops the uid and the country. The limit of 2 makes Ada's
    // row the last.
    const auto [rows, error] =
        Ask<std::optional<Rows>, ErrorText>([&](auto done) { boards.FetchTop(LeaderboardTab::Run, Weekly, 2, done); });
    EXPECT_EQ(rows->back(), (LeaderboardRecord{.uid = uid, .name = "Ada", .countryCode = "GB", .value = 700}));
}

TEST_F(Boards, WindowsRivalsAndRanksStandAroundAScore) {
    GivenScores({{"Bob", 900}, {"Cy", 700}, {"Di", 700}, {"Ed", 500}, {"Flo", 300}, {"Gus", 100}, {"Hal", 0}});
    Submit(400);

    // Nearest first. Ada's own 400 is among the three nearest above 300 and is left out, which
    // leaves two rows. Cy and Di tie at 700, and Cy takes the last place.
    EXPECT_THAT(Above(300, 3), ElementsAre("Ed 500", "Cy 700"));
    // A limit of 0 still gives one row, and a score equal to the one asked for is not above it.
    EXPECT_THAT(Above(700, 0), ElementsAre("Bob 900"));
    EXPECT_THAT(Below(500, 10'000), ElementsAre("Flo 300", "Gus 100"));

    // Each rung finds the lowest score at or above it: 800 gives Bob, 500 and 450 both give Ed,
    // listed once, 350 gives Ada, and 5000 finds nobody. The rows come in rising order, and the
    // player's own row is kept here.
    EXPECT_THAT(Rivals({800, 500, 450, 350, 5000}), ElementsAre("Ada 400", "Ed 500", "Bob 900"));
    EXPECT_THAT(Rivals({5000}), IsEmpty());
    EXPECT_THAT(Rivals({}), IsEmpty());

    // The rank is one more than the number of higher scores, so equal scores share it: above 500
    // stand 900, 700 and 700, hence 4. A score of 0 has the rank -1, without an error.
    for (const auto [score, rank] : {std::pair{901, 1}, {900, 1}, {700, 2}, {500, 4}, {400, 5}, {0, -1}})
        EXPECT_EQ(Rank(score), std::tuple(rank, ErrorText())) << score;
}

TEST_F(Boards, AWeeklyGhostIsFetchedByAnotherPlayerAndGoneAWeekLater) {
    const auto bob = Launch("bob");
    Submit(800);
    EXPECT_TRUE(Publish(RunScoring(800, GhostRun::MaxSamples), Weekly));
    // A weekly run does not count as published here. After the global one below it does, even for
    // a fresh launch.
    EXPECT_FALSE(ada->ghosts.HasPublished(Endless));
    EXPECT_THAT(Top(Weekly), ElementsAre("Ada 800 ghost"));
    EXPECT_THAT(Top(Global), ElementsAre("Ada 800"));
    EXPECT_EQ(AdasGhost(*bob, Global), NoGhost);

    const auto [run, error] = AdasGhost(*bob, Weekly);
    ASSERT_TRUE(run);
    EXPECT_EQ(std::tie(run->ownerUid, run->ownerName, run->seed, run->score), std::tuple(uid, "Ada", 77, 800));
    EXPECT_EQ(std::ssize(run->samples), GhostRun::MaxSamples);

    EXPECT_TRUE(Publish(RunScoring(800), Global));
    WallClock::Set(WallClock::Now() + 7 * 24h);
    EXPECT_EQ(AdasGhost(*bob, Weekly), NoGhost);
    EXPECT_TRUE(std::get<0>(AdasGhost(*bob, Global)));
    EXPECT_THAT(Top(Weekly), IsEmpty());
    EXPECT_THAT(Top(Global), ElementsAre("Ada 800 ghost"));
    EXPECT_THAT(Rivals({1}), ElementsAre("Ada 800"));
    EXPECT_TRUE(Launch("Ada")->ghosts.HasPublished(Endless));
}

TEST_F(Boards, ARenameReachesTheGhostAndTheRowsOfEarlierWeeks) {
    Submit(300);
    EXPECT_TRUE(Publish(RunScoring(800), Global));
    WallClock::Set(WallClock::Now() + 7 * 24h);
    EXPECT_EQ(Finalize(*ada, "Lovelace"), std::nullopt);
    EXPECT_EQ(std::get<0>(AdasGhost(*ada, Global))->ownerName, "Lovelace");
    // The row was submitted a week before the rename, so it lies under the previous week's index.
    EXPECT_EQ(Stored(CloudDocuments::WeeklyScores(FenkWeek::Current() - 1) + "/" + uid)["displayName"], "Lovelace");
    const auto other = Launch("other");
    EXPECT_EQ(Finalize(*other, "Ada"), std::nullopt);
}

TEST_F(Boards, GhostsThatCannotBeRacedAreNeitherStoredNorReturned) {
    EXPECT_FALSE(Publish(RunScoring(800, GhostRun::MinSamples - 1), Global));
    EXPECT_TRUE(Stored("ghosts/" + uid).IsNull());

    // Data that cannot be decoded is logged and then answered like a missing ghost, not as an
    // error.
    ExpectLog("could not decode the stored run for Anon.");
    server.Operator().Set("ghosts/" + uid, {{"endless", cloud::Map{{"data", "rubbish"}}}});
    EXPECT_EQ(AdasGhost(*ada, Global), NoGhost);
}

TEST_F(Boards, AWeeklyGhostMakesNoRow) {
    // No score was submitted, so there is no weekly row to flag. Publishing succeeds all the same,
    // and the failed flag must not create a row.
    ExpectLog("weekly ghost flag failed");
    EXPECT_TRUE(Publish(RunScoring(800), Weekly));
    // Lets the flagging finish before the board is listed.
    Settle();
    EXPECT_THAT(server.Operator().List(CloudDocuments::BoardOf(Weekly)), IsEmpty());
}

TEST_F(Boards, EveryCallAnswersOnceWhenTheServerCannotBeReached) {
    for (const auto network : {TestCloud::Network::Down, TestCloud::Network::Silent}) {
        server.SetNetwork("Ada", network);
        EXPECT_THAT(Top(Global), ElementsAre("Couldn't load rankings."));
        EXPECT_THAT(Above(1, 5), ElementsAre("Couldn't reach the board."));
        EXPECT_THAT(Rivals({1, 2, 3}), ElementsAre("Couldn't load rivals."));
        EXPECT_EQ(Rank(5), std::tuple(-1, ErrorText("Couldn't load rank.")));
        EXPECT_FALSE(Succeeds([&](auto done) { boards.SubmitStars(1, done); }));
        EXPECT_FALSE(Succeeds([&](auto done) { boards.SubmitWeeklyStars(1, 1, done); }));
        EXPECT_FALSE(Publish(RunScoring(800), Global));
        EXPECT_EQ(std::get<ErrorText>(AdasGhost(*ada, Global)), "Couldn't load that run.");
        EXPECT_EQ(Finalize(*ada, "Other"), "Couldn't confirm your profile. Check your connection and try again.");
    }
    server.SetNetwork("Ada", TestCloud::Network::Down);
    EXPECT_EQ(Launch("Ada")->boards.Username(), "Ada");
    server.BringBack();
    Submit(10);
}

TEST_F(Boards, RequestsOutliveTheServicesButTheirAnswersDoNot) {
    const auto unheard = [](auto&&...) { ADD_FAILURE() << "Answered too late"; };
    boards.FetchTop(Endless, 10, unheard);
    boards.Dispose();
    Settle();

    ada->ghosts.Publish(RunScoring(800), Global, unheard);
    ada->ghosts.Fetch(uid, Endless, Global, unheard);
    // The client is kept alive past `ada`, so that requests already made can finish after the
    // services are gone. The flag found on the server at the end shows that the publishing did.
    const auto client = std::move(ada->client);
    ada.reset();
    Settle();
    EXPECT_EQ(Stored("scores/" + uid)["ghost_endless"], true);
}

} // namespace
} // namespace tendrio::game
