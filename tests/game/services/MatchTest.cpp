/*
 * Plays matches between up to three players on a test server and compares the events that they
 * hear. The fixture launches Ada, Bob and Cyd and lets Ada open a room; Versus turns a service's
 * events into short strings, and HeardBy waits, then hands them over and clears the list. The
 * typed tests run against both room services, while those on LiveRooms run on the realtime one and
 * cover lost connections, replaced rivals and odd records.
 */
#include <set>

#include "game/services/match/FirestoreMatchService.h"
#include "game/services/match/RealtimeMatchService.h"
#include "platform/base/Random.h"
#include "platform/base/Strings.h"
#include "server/rooms/Rooms.h"
#include "tests/game/services/OnlineFixture.h"

namespace tendrio::game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A player with a room service, who notes its events.
template <class Service>
struct Versus {
    explicit Versus(std::unique_ptr<OnlinePlayer> online) : player(std::move(online)) {
        match.OnOpponentJoined.Subscribe([this](int, const std::string& name) { Note("joined {}", name); });
        match.OnOpponentReady.Subscribe([this](int round) { Note("ready {}", round); });
        match.OnRoundStart.Subscribe([this](int round) { Note("round {}", round); });
        // Just the last sample is kept, outside the event list, so a test can expect an empty list
        // while progress flows.
        match.OnOpponentProgress.Subscribe([this](const MatchProgress& sample) { progress = sample; });
        match.OnOpponentFinished.Subscribe(
            [this](int score, bool disconnected) { Note("{} {}", disconnected ? "dropped" : "finished", score); });
        match.OnOpponentLeft.Subscribe([this] { Note("left"); });
        match.OnConnectionLost.Subscribe([this] { Note("lost"); });
        match.OnConnectionBack.Subscribe([this] { Note("back"); });
        match.OnRoomGone.Subscribe([this] { Note("gone"); });
    }

    void Note(std::string_view pattern, const auto&... values) {
        events.push_back(fmt::format(fmt::runtime(pattern), values...));
    }
    // Asks for the round after the current one: 1 before the first round, 2 once round 1 has
    // started.
    void PressReady() { match.SetReady(match.Round() + 1); }
    void Score(int score) { match.PublishProgress({.score = score, .alive = true}); }
    /// The game's process dies without a word.
    void Kill() { player->client.reset(); }

    std::unique_ptr<OnlinePlayer> player;
    std::vector<std::string> events;
    std::optional<MatchProgress> progress;
    // Must stay last: it is built from player, and it is destroyed before the list and the sample
    // that its subscriptions write to.
    Service match{player->backend};
};

/// Ada has opened a room.
template <class Service>
class Rooms : public OnlineFixture {
protected:
    using Player = Versus<Service>;

    Rooms() { EXPECT_EQ(Create(ada), std::nullopt); }

    ErrorText Create(Player& player) {
        const auto [created, error] = Ask<std::optional<std::string>, ErrorText>(
            [&](auto done) { player.match.CreateMatch(GameMode::Endless, done); });
        // A refusal leaves the code of the last room that was opened. A success replaces it,
        // whoever the player is, so a test that still needs Ada's code must copy it first.
        if (created) code = *created;
        return error;
    }

    ErrorText Join(Player& player, std::string_view typed) {
        const auto [seed, error] = Ask<int, ErrorText>([&](auto done) {
            player.match.JoinMatch(typed, [&player, done](int roomSeed, ErrorText refusal) {
                EXPECT_FALSE(player.match.OpponentPresent()) << "The answer comes before the rival";
                done(roomSeed, refusal);
            });
        });
        // Compares with Ada's seed, so a join that succeeds through this helper has to be into her
        // room; a refusal must come with seed 0.
        EXPECT_EQ(seed, error ? 0 : ada.match.Seed());
        return error;
    }

    /// The events since the last time.
    std::vector<std::string> HeardBy(Player& player) {
        Settle();
        return std::exchange(player.events, {});
    }

    void StartRound() {
        // Bob joins just the first time, which lets a test call this again for a later round.
        if (!bob.match.InMatch()) EXPECT_EQ(Join(bob, code), std::nullopt);
        ada.PressReady();
        bob.PressReady();
        // Ada may also have heard Bob join, so the round is looked for among her events rather
        // than expected alone.
        EXPECT_THAT(HeardBy(ada), testing::Contains(testing::StartsWith("round")));
        HeardBy(bob);
    }

    void PlayRound() {
        StartRound();
        ada.match.PublishFinal(10);
        bob.match.PublishFinal(20);
        EXPECT_THAT(HeardBy(ada), ElementsAre("finished 20"));
        EXPECT_THAT(HeardBy(bob), ElementsAre("finished 10"));
    }

    std::string code;
    Player ada{LaunchAs("Ada")};
    Player bob{LaunchAs("Bob")};
    Player cyd{LaunchAs("Cyd")};
};

using Services = testing::Types<RealtimeMatchService, FirestoreMatchService>;
TYPED_TEST_SUITE(Rooms, Services);

TYPED_TEST(Rooms, AreJoinedInLowerCaseRefusedToAThirdAndPlayedForTwoRounds) {
    auto &ada = this->ada, &bob = this->bob;
    EXPECT_EQ(this->Join(bob, " " + ToLower(this->code) + " "), std::nullopt);
    EXPECT_EQ(this->Join(this->cyd, this->code), "Sorry. Room is full.");
    EXPECT_THAT(this->HeardBy(ada), ElementsAre("joined Bob"));
    EXPECT_THAT(this->HeardBy(bob), ElementsAre("joined Ada"));
    EXPECT_EQ(bob.match.Mode(), GameMode::Endless);
    EXPECT_FALSE(ada.progress);

    for (const int round : {1, 2}) {
        ada.PressReady();
        EXPECT_THAT(this->HeardBy(bob), ElementsAre(fmt::format("ready {}", round)));
        bob.PressReady();
        EXPECT_THAT(this->HeardBy(ada), ElementsAre(fmt::format("round {}", round)));
        EXPECT_THAT(this->HeardBy(bob), ElementsAre(fmt::format("round {}", round)));

        // The last but one value is the final score: sent as 0 in a progress sample, it arrives as
        // -1, while the rest arrive as sent.
        bob.match.PublishProgress({1.5f, 20, 300, 40, true, true, 7, 60, 250, 0, -99});
        EXPECT_THAT(this->HeardBy(ada), IsEmpty());
        // The binding has to name each field, so a new field in MatchProgress stops this from
        // compiling until it is named here as well.
        const auto [t, x, y, score, alive, attached, anchorId, ax, ay, finalScore, fingerprint] = ada.progress.value();
        EXPECT_EQ(std::tie(t, x, y, score, alive, attached, anchorId, ax, ay, finalScore, fingerprint),
                  std::tuple(1.5f, 20, 300, 40, true, true, 7, 60, 250, -1, -99));

        bob.match.PublishFinal(850);
        ada.match.PublishFinal(900);
        EXPECT_THAT(this->HeardBy(ada), ElementsAre("finished 850"));
        EXPECT_THAT(this->HeardBy(bob), ElementsAre("finished 900"));
    }
}

TYPED_TEST(Rooms, SayWhyTheyCannotBeEntered) {
    auto& bob = this->bob;
    EXPECT_EQ(this->Join(this->ada, this->code), "That's your own room.");
    EXPECT_EQ(this->Join(bob, this->code == "ZZZZ" ? "YYYY" : "ZZZZ"), "No room with that code.");

    // Without a server, only what needs no read can be answered so.
    this->server.TakeDown();
    EXPECT_EQ(this->Join(bob, "ABC"), "Codes are 4 characters.");
    // Each of these has four characters, but not ones that a code can be made of. In UTF-8 the Ä
    // takes two bytes, so counting bytes would give the answer about length instead.
    for (const char* typed : {"A/BC", "../A", "ABC0", "ÄBCD"})
        EXPECT_EQ(this->Join(bob, typed), "No room with that code.") << typed;

    ExpectLog("[Match] Failed to join that room: UNAVAILABLE");
    ExpectLog("[Match] Failed to open a room: UNAVAILABLE");
    EXPECT_EQ(this->Join(bob, this->code), "Can't reach the server. Check your connection.");
    EXPECT_EQ(this->Create(bob), "Can't reach the server. Check your connection.");
}

TYPED_TEST(Rooms, GetAnotherCodeFourTimesWhenTheirsIsTaken) {
    std::set<std::string> codes;
    for (int taken = 0; taken < 5; ++taken) {
        // The same seed makes each attempt draw the same codes in the same order. With four of
        // them taken the fifth draw still succeeds; after five rooms the sixth Create finds all
        // five of its draws taken and gives up.
        Random::Seed(3);
        EXPECT_EQ(this->Create(this->bob), std::nullopt);
        EXPECT_TRUE(codes.insert(this->code).second);
    }
    Random::Seed(3);
    EXPECT_EQ(this->Create(this->bob), "Couldn't open a room. Try again.");
}

TYPED_TEST(Rooms, GiveUpOnASilentRival) {
    auto& ada = this->ada;
    ada.match.Tick(100);
    this->StartRound();
    ada.match.Tick(TypeParam::SilenceTimeout - 1);
    // Bob's sample starts the count anew: without it the next tick would bring the total to twice
    // the timeout less 2, past the limit.
    this->bob.Score(70);
    this->Settle();
    ada.match.Tick(TypeParam::SilenceTimeout - 1);
    EXPECT_THAT(ada.events, IsEmpty());
    // The timeout less 1, and 1 more, make exactly the timeout, so Ada gives Bob up with his last
    // known score, and the final 80 that comes afterwards changes nothing.
    ada.match.Tick(1);
    this->bob.match.PublishFinal(80);
    EXPECT_THAT(this->HeardBy(ada), ElementsAre("dropped 70"));
}

TYPED_TEST(Rooms, MayBeLeftInsideAnEventAndDropLateAnswers) {
    auto& bob = this->bob;
    // Ada is ready already, so her ready event would follow the join; Bob leaves inside the join
    // event and must not hear it.
    this->ada.PressReady();
    bob.match.OnOpponentJoined.Subscribe([&](int, const std::string&) { bob.match.Leave(); });
    bob.match.JoinMatch(this->code, nullptr);
    EXPECT_THAT(this->HeardBy(bob), ElementsAre("joined Ada"));
    EXPECT_FALSE(bob.match.InMatch());

    const auto unheard = [](auto&&...) { ADD_FAILURE() << "Answered too late"; };
    // The temporary service is gone at the end of this statement, with its join still under way.
    TypeParam(this->cyd.player->backend).JoinMatch(this->code, unheard);
    this->cyd.match.CreateMatch(GameMode::Endless, unheard);
    this->cyd.match.Dispose();
    this->Settle();
    EXPECT_FALSE(this->cyd.match.InMatch());
}

TYPED_TEST(Rooms, ShowTheFallbackForANameThatOnlyTheDeviceKnows) {
    // Every name that the device tried belongs to another player, and it sits down under the last of them.
    Random::Seed(5);
    for (int i = 0; i < 11; ++i)
        this->server.Operator().Set(fmt::format("usernames/player{}", Random::Range(100, 9999)), {});
    // Back to the same seed, so the device draws the very eleven numbers that were registered
    // above.
    Random::Seed(5);
    ExpectLog("Failed to auto-claim random username after retries: That name is already taken.");
    typename TestFixture::Player dan(this->Launch("dan"));
    ASSERT_TRUE(dan.player->boards.HasUsername());

    EXPECT_EQ(this->Join(dan, this->code), std::nullopt);
    EXPECT_THAT(this->HeardBy(this->ada), ElementsAre("joined Rival"));
    EXPECT_THAT(this->HeardBy(dan), ElementsAre("joined Ada"));
}

using LiveRooms = Rooms<RealtimeMatchService>;

TEST_F(LiveRooms, ReportARivalKilledInTheFirstRound) {
    StartRound();
    bob.Score(70);
    bob.Kill();
    EXPECT_THAT(HeardBy(ada), ElementsAre("dropped 70", "left"));
}

TEST_F(LiveRooms, ReportARivalKilledInALaterRound) {
    PlayRound();
    StartRound();
    bob.Score(70);
    bob.Kill();
    // The first round left a final score behind; the drop must still be reported for the second,
    // with its own score of 70 instead of Bob's earlier 20.
    EXPECT_THAT(HeardBy(ada), ElementsAre("dropped 70", "left"));
    EXPECT_EQ(server.RoomNode("matches/" + code + "/live/" + bob.player->boards.Uid())["dc"], true);
}

TEST_F(LiveRooms, KeepTheFinalScoreOfARivalKilledAfterIt) {
    StartRound();
    bob.match.PublishFinal(70);
    bob.Kill();
    EXPECT_THAT(HeardBy(ada), ElementsAre("finished 70", "left"));
    // A final score was already given, so the lost connection must neither mark the record nor
    // turn the finish into a drop.
    EXPECT_EQ(server.RoomNode("matches/" + code + "/live/" + bob.player->boards.Uid())["dc"], false);
}

TEST_F(LiveRooms, StartBothPlayersTogetherWhenTheRivalIsReplaced) {
    PlayRound();
    bob.match.Leave();
    EXPECT_THAT(HeardBy(ada), ElementsAre("left"));

    EXPECT_EQ(Join(cyd, code), std::nullopt);
    // Cyd starts from round 0 while Ada has played one. Her count has to go back as well, or she
    // would now ask for round 2 and the two would wait for different rounds.
    cyd.PressReady();
    EXPECT_THAT(HeardBy(cyd), ElementsAre("joined Ada"));
    EXPECT_THAT(HeardBy(ada), ElementsAre("joined Cyd", "ready 1"));
    ada.PressReady();
    EXPECT_THAT(HeardBy(ada), ElementsAre("round 1"));
    EXPECT_THAT(HeardBy(cyd), ElementsAre("round 1"));
}

TEST_F(LiveRooms, SeatAPlayerAgainWhoIsReadyAfterAnOutage) {
    PlayRound();
    server.SetNetwork("Bob", TestCloud::Network::Down);
    EXPECT_THAT(HeardBy(ada), ElementsAre("left"));
    server.BringBack();
    host.Advance(10);
    EXPECT_THAT(HeardBy(bob), ElementsAre("lost", "back"));

    bob.PressReady();
    // To Ada he is a new arrival, so both count from round 1 again although they have played one.
    EXPECT_THAT(HeardBy(ada), ElementsAre("joined Bob", "ready 1"));
    ada.PressReady();
    EXPECT_THAT(HeardBy(ada), ElementsAre("round 1"));
    EXPECT_THAT(HeardBy(bob), ElementsAre("round 1"));
}

/// Rooms live in the server's memory: once it is back, a room of the code is no more, and nobody left it.
TEST_F(LiveRooms, TellARoomGoneWithItsServerFromARivalWhoLeaves) {
    PlayRound();
    server.TakeDown();
    host.Advance(60);
    EXPECT_THAT(HeardBy(ada), ElementsAre("lost"));
    EXPECT_THAT(HeardBy(bob), ElementsAre("lost"));
    server.SetRoomNode("matches/" + code, nullptr);
    server.BringBack();
    host.Advance(10);
    for (Player* player : {&ada, &bob}) {
        EXPECT_THAT(HeardBy(*player), ElementsAre("gone"));
        EXPECT_FALSE(player->match.InMatch());
    }
}

TEST_F(LiveRooms, HearARivalWhoLeftDuringTheirOwnOutage) {
    PlayRound();
    server.SetNetwork("Ada", TestCloud::Network::Down);
    EXPECT_THAT(HeardBy(ada), ElementsAre("lost"));
    EXPECT_THAT(HeardBy(bob), ElementsAre("left"));
    bob.match.Leave();
    server.SetNetwork("Ada", TestCloud::Network::Up);
    host.Advance(10);
    EXPECT_THAT(HeardBy(ada), ElementsAre("back", "left"));
    EXPECT_TRUE(ada.match.InMatch());
}

TEST_F(LiveRooms, KeepTheEarlierOfTwoWhoJoinAtOnce) {
    std::vector<ErrorText> errors;
    for (Player* joiner : {&bob, &cyd})
        joiner->match.JoinMatch(code, [&](int, ErrorText error) { errors.push_back(error); });
    Settle();
    EXPECT_THAT(errors, ElementsAre(std::nullopt, ErrorText("Sorry. Room is full.")));
    // One record for Ada and one for Bob: Cyd, who came too late, must not leave any.
    EXPECT_EQ(server.RoomNode("matches/" + code + "/live").Fields().size(), 2u);
    EXPECT_EQ(ada.match.OpponentName(), "Bob");
    EXPECT_EQ(bob.match.OpponentName(), "Ada");
    PlayRound();
}

TEST_F(LiveRooms, ReadAnotherBuildsRecordsLeniently) {
    using cloud::Map;
    const std::string room = "matches/" + code;
    // A name that is no string becomes the fallback Rival, and a ready mark given as the text 1
    // counts as round 1. The second seat stays unannounced as long as the first is held.
    server.SetRoomNode(room + "/seats/odd", Map{{"name", 5}, {"ready", "1"}});
    server.SetRoomNode(room + "/seats/waiting", Map{{"name", "Next"}, {"ready", true}});
    EXPECT_THAT(HeardBy(ada), ElementsAre("joined Rival", "ready 1"));

    ada.PressReady();
    // Neither number fits: s is cut to 2147483647, the largest int, and x must still come out
    // finite.
    server.SetRoomNode(room + "/live/odd", Map{{"x", 1e300}, {"y", 300}, {"s", 1e12}, {"a", 0}});
    server.SetRoomNode(room + "/seats/odd", nullptr);
    EXPECT_THAT(HeardBy(ada), ElementsAre("round 1", "finished 2147483647", "left", "joined Next"));
    EXPECT_TRUE(std::isfinite(ada.progress->x));
    EXPECT_EQ(ada.progress->y, 300);

    server.SetRoomNode(room + "/meta/seed", "none");
    EXPECT_EQ(Join(bob, code), "That room is broken. Make a new one.");
}

TEST_F(LiveRooms, SayInThePlayersWordsWhenTheServerTurnsThemAwayAndWhenToTryAgain) {
    // Bob opens rooms until he holds all that one player may, and then looks up codes that nobody opened.
    ExpectLog("[Match] Failed to open a room: RESOURCE_EXHAUSTED");
    ExpectLog("[Match] Failed to join that room: RESOURCE_EXHAUSTED");
    const server::RoomLimits limits;
    const std::string adas = code;
    ErrorText opened;
    for (int room = 0; room <= limits.heldPerAccount && !opened; ++room) opened = Create(bob);
    EXPECT_EQ(opened, "You have too many rooms open. A room that nobody plays in closes after half an hour.");

    ErrorText joined;
    // Looks up a code that isn't Ada's until the answer changes; one try more than the burst is
    // enough to use up the allowance.
    for (int look = 0; look <= limits.lookupsPerAccount.burst && (!joined || *joined == "No room with that code.");
         ++look) {
        joined = Join(cyd, adas == "ZZZZ" ? "YYYY" : "ZZZZ");
    }
    EXPECT_EQ(joined, "You looked up too many rooms. Try again in a minute.");
    // Past his look-ups a room answers him as a code that nobody opened does, so that a scan learns nothing; a
    // friend behind the same address who comes with its code still gets in.
    EXPECT_EQ(Join(cyd, adas), "You looked up too many rooms. Try again in a minute.");
    EXPECT_EQ(Join(bob, adas), std::nullopt);
}

} // namespace
} // namespace tendrio::game
