/*
 * Follows a player's profile through launches, renames, contested names and lost servers, and
 * compares it with the records on the server. Launch signs a device in and gets a generated name;
 * Finalize then sets a chosen one with its country. Launching the same device again finds the same
 * account, which is how the tests see what was stored and what lived just in memory.
 */
#include "game/services/cloud/CloudDocuments.h"
#include "platform/base/Random.h"
#include "tests/game/services/OnlineFixture.h"

namespace tendrio::game {
namespace {

using Profile = OnlineFixture;

TEST_F(Profile, ANewPlayerGetsAGeneratedNameAndKeepsItOverARestart) {
    auto player = Launch("phone");
    const std::string name = player->boards.Username();
    EXPECT_THAT(name, testing::MatchesRegex("Player[0-9]{3,4}"));
    EXPECT_EQ(Stored("usernames/" + ToLower(name))["uid"], player->boards.Uid());
    EXPECT_TRUE(Succeeds([&](auto done) { player->boards.SubmitScore(GameMode::TimeTrial, 640, done); }));
    // A submit does not change the best score that was read from the server: it is still 0 here,
    // and 640 after the next launch.
    EXPECT_EQ(player->boards.GetBestScoreFromBackend(GameMode::TimeTrial), 0);

    // Ends the first launch before the next begins; an assignment alone would keep the old player
    // alive until the new one had started.
    player.reset();
    player = Launch("phone");
    EXPECT_EQ(player->boards.Username(), name);
    EXPECT_FALSE(player->boards.UsernameSelectedByUser());
    EXPECT_FALSE(player->boards.ProfileFinalized());
    EXPECT_EQ(player->boards.GetBestScoreFromBackend(GameMode::TimeTrial), 640);
    EXPECT_EQ((Ask<bool, ErrorText>([&](auto done) { player->boards.ClaimUsername("Other", done); })),
              std::tuple(false, ErrorText("Username already set.")));
}

TEST_F(Profile, ANameBelongsToOnePlayerInAnyCaseUntilTheyRename) {
    auto ada = LaunchAs("Ada");
    const auto other = Launch("other");
    EXPECT_EQ(Finalize(*other, "ADA"), "That name is already taken.");
    EXPECT_EQ(Finalize(*other, "Bob", ""), "Choose your country first.");
    EXPECT_EQ(Finalize(*other, "a/b"), "Letters, numbers and _ only.");
    EXPECT_FALSE(other->boards.ProfileFinalized());

    // Changing the case or the spaces around a name that she already holds is no clash with
    // herself, and the name stays hers.
    EXPECT_EQ(Finalize(*ada, " aDa ", "fr"), std::nullopt);
    EXPECT_EQ(Finalize(*other, "ADA"), "That name is already taken.");
    EXPECT_EQ(Finalize(*ada, "Lovelace", "fr"), std::nullopt);
    EXPECT_EQ(Finalize(*other, "ADA"), std::nullopt);
    // The records lovelace and ada are left: the generated names have been released, and the name
    // that Ada gave up has a new owner.
    EXPECT_EQ(server.Operator().List("usernames").size(), 2u);

    ada.reset();
    ada = Launch("Ada");
    EXPECT_EQ(ada->boards.Username(), "Lovelace");
    EXPECT_EQ(ada->boards.CountryCode(), "FR");
    EXPECT_TRUE(ada->boards.UsernameSelectedByUser() && ada->boards.ProfileFinalized() && ada->boards.FreeRenameUsed());
}

TEST_F(Profile, OfTwoWhoAskForANameAtOnceOneGetsIt) {
    const std::array players{Launch("first"), Launch("second")};
    std::vector<ErrorText> errors;
    for (const auto& player : players)
        player->boards.FinalizeProfile("Ada", "GB", [&](bool, ErrorText error) { errors.push_back(error); });
    Settle();
    EXPECT_THAT(errors, testing::UnorderedElementsAre(std::nullopt, ErrorText("That name is already taken.")));
}

TEST_F(Profile, ARenameReachesThisWeeksRowWithoutMakingOne) {
    const auto ada = LaunchAs("Ada");
    const std::string row = CloudDocuments::WeeklyScores(FenkWeek::Current()) + "/" + ada->boards.Uid();
    // LaunchAs has already renamed the player once, and that alone must not put an empty row on
    // the weekly board.
    EXPECT_TRUE(Stored(row).IsNull());

    EXPECT_TRUE(Succeeds([&](auto done) { ada->boards.SubmitWeeklyStars(12, FenkWeek::Current(), done); }));
    EXPECT_EQ(Finalize(*ada, "Lovelace", "FR"), std::nullopt);
    EXPECT_EQ(Stored(row)["displayName"], "Lovelace");
    EXPECT_EQ(Stored(row)["countryCode"], "FR");
    EXPECT_EQ(Stored(row)["stars"], 12);
}

TEST_F(Profile, AnOldProfileCountsAsChosen) {
    // Just the account id is kept; the later launch on the same device signs in to the same
    // account and reads the record written here.
    const std::string uid = Launch("phone")->boards.Uid();
    server.Operator().Set("scores/" + uid, {{"displayName", "Veteran"},
                                            {"countryCode", "DE"},
                                            {"profileFinalized", true},
                                            {"endless", std::int64_t{1} << 40}});
    const auto player = Launch("phone");
    EXPECT_TRUE(player->boards.UsernameSelectedByUser() && player->boards.FreeRenameUsed());
    EXPECT_EQ(player->boards.CountryCode(), "DE");
    // 2 to the power of 40 is 1099511627776, too large for an int, so the score is capped at the
    // largest one.
    EXPECT_EQ(player->boards.GetBestScoreFromBackend(GameMode::Endless), std::numeric_limits<int>::max());
    EXPECT_EQ(Finalize(*player, "Renamed"), std::nullopt);
}

TEST_F(Profile, ElevenTakenNamesLeaveOneThatOnlyTheDeviceKnows) {
    Random::Seed(5);
    for (int i = 0; i < 11; ++i) server.Operator().Set(fmt::format("usernames/player{}", Random::Range(100, 9999)), {});
    Random::Seed(5);
    ExpectLog("Failed to auto-claim random username after retries: That name is already taken.");

    const auto player = Launch("phone");
    // The device goes on with a name whose record belongs to someone else, and writes no profile
    // under its own account.
    EXPECT_FALSE(Stored("usernames/" + ToLower(player->boards.Username())).IsNull());
    EXPECT_TRUE(Stored("scores/" + player->boards.Uid()).IsNull());
    EXPECT_EQ(Finalize(*player, "Ada"), "Your profile is not ready. Please reconnect and try again.");

    // Its scores still count, but the name belongs to another player, so other players see none.
    EXPECT_TRUE(Succeeds([&](auto done) { player->boards.SubmitScore(GameMode::Endless, 640, done); }));
    EXPECT_TRUE(Succeeds(
        [&](auto done) { player->boards.SubmitWeeklyScore(GameMode::Endless, 640, FenkWeek::Current(), done); }));
    const cloud::Value row = Stored(CloudDocuments::WeeklyScores(FenkWeek::Current()) + "/" + player->boards.Uid());
    EXPECT_EQ(row["endless"], 640);
    EXPECT_FALSE(row.Has("displayName") || row.Has("nameLower"));
}

TEST_F(Profile, AProfileThatCannotBeReadIsTriedThreeTimesAndNeverReplaced) {
    host.Await(server.NewClient("phone")->Auth().SignInAnonymously()); // Signed in, with no profile in the cache.
    server.TakeDown();
    ExpectLog("Couldn't read your profile after 3 attempts");
    OnlinePlayer failed(server.NewClient("phone"));
    EXPECT_EQ(Start(failed.boards), std::tuple(false, false));
    // Three attempts leave two of these lines; the third failure is reported by the line expected
    // above.
    EXPECT_EQ(LogCount("Profile read failed"), 2);
    EXPECT_TRUE(failed.boards.Finished() && failed.boards.LastError());
    failed.boards.Initialize([](bool, bool) { ADD_FAILURE() << "A failed start-up is final"; });

    OnlinePlayer lucky(server.NewClient("phone"));
    lucky.boards.Initialize(nullptr);
    // Two lines are from the launch before and two from this one, so the server returns in time
    // for the third and last attempt.
    ASSERT_TRUE(host.RunUntil([] { return LogCount("Profile read failed") == 4; }));
    server.BringBack();
    EXPECT_TRUE(host.RunUntil([&] { return lucky.boards.HasUsername(); }));
}

} // namespace
} // namespace tendrio::game
