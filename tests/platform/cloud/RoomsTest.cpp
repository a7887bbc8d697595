/*
 * Puts two signed-in clients, the fixture's `player` and a second one called `rival`, on one match
 * and checks what a child listener hears, which writes the server carries out when a connection
 * ends, and when an abandoned match is deleted. Handlers turn each event into a short text in
 * `_heard`, and the tests compare that list in order. Writes without an `Await` take effect later,
 * as the test moves `host` on or awaits a later write.
 */
#include <fmt/format.h>

#include "tests/platform/cloud/CloudFixture.h"

namespace tendrio::cloud {
namespace {

using testing::ElementsAre;

class Room : public CloudFixture {
protected:
    // Awaited, so the match exists on the server before the body of a test starts.
    Room() { host.Await(player->Rooms().Set("matches/ABCD/meta", Map{{"hostUid", uid}})); }

    // Subscribes before the host moves on. Children that are there already come as `Added`, so a
    // late subscription could miss them.
    void ListenToSeats() {
        seats = player->Rooms().ListenToChildren("matches/ABCD/seats");
        const auto note = [this](const char* what) {
            // Captures `what` by value, since `note` has returned by the time an event comes. The
            // pointer stays valid because it points to a string literal.
            return [this, what](const std::string&, const Value& seat) {
                _heard.push_back(fmt::format("{} {}", what, ToJson(seat)));
            };
        };
        seats->Added.Subscribe(note("added"));
        seats->Changed.Subscribe(note("changed"));
        seats->Removed.Subscribe(note("removed"));
    }

    std::vector<std::string> HeardWithin(float seconds) {
        host.Advance(seconds);
        // Leaves `_heard` empty, so the next call gives only what came after this one.
        return std::exchange(_heard, {});
    }

    std::unique_ptr<Client> rival = SignedIn("rival");
    // Members are initialised in the order of their declaration, so `rival` has to stand before
    // the two paths made from its uid.
    const std::string seat = "matches/ABCD/seats/" + rival->Auth().CurrentUser()->uid;
    const std::string live = "matches/ABCD/live/" + rival->Auth().CurrentUser()->uid;
    std::unique_ptr<ChildListener> seats;

private:
    std::vector<std::string> _heard;
};

TEST_F(Room, AListenerHearsWhatIsThereAndThenEveryWriteInOrder) {
    server.Operator().Set("usernames/rita", {{"uid", rival->Auth().CurrentUser()->uid}});
    host.Await(rival->Rooms().Set(seat, Map{{"ready", 0}}));
    ListenToSeats();
    rival->Rooms().Set(seat + "/ready", 1);
    // The same value again changes nothing, so the list below has only one `changed {"ready":1}`.
    rival->Rooms().Set(seat + "/ready", 1);
    rival->Rooms().Set(live, Map{{"t", 0.0}});
    // Null removes a key: `{"ready":1}` becomes `{"name":"Rita"}` in a single event.
    rival->Rooms().Update(seat, {{"name", "Rita"}, {"ready", nullptr}});
    // Takes the seat's last key. An empty node does not exist, so the seat counts as removed, and
    // `seats` goes with it.
    rival->Rooms().Remove(seat + "/name");
    EXPECT_THAT(HeardWithin(0.1f), ElementsAre(R"(added {"ready":0})", R"(changed {"ready":1})",
                                               R"(changed {"name":"Rita"})", R"(removed {"name":"Rita"})"));
    EXPECT_FALSE(host.Await(player->Rooms().Get("matches/ABCD")).Has("seats"));
}

TEST_F(Room, AfterAnOutageAListenerHearsOnlyWhatChangedAndMayStopInTheMiddle) {
    server.SetRoomNode("matches/ABCD/seats", Map{{"a", 1}, {"b", 2}, {"c", 3}, {"e", 5}});
    ListenToSeats();
    HeardWithin(0.1f);
    server.TakeDown();
    server.SetRoomNode("matches/ABCD/seats", Map{{"a", 1}, {"c", 30}, {"d", 4}});
    // Destroys the listener inside its own event. Against the state before the outage, b is gone,
    // c changed, d is new and e is gone. The events come key by key, so the listener stops at d
    // and the removal of e is not heard.
    seats->Added.Subscribe([this](const auto&, const auto&) { seats.reset(); });
    server.BringBack();
    EXPECT_THAT(HeardWithin(10), ElementsAre("removed 2", "changed 30", "added 4"));
}

/// Each loss of a connection that worked is told once, however many tries to connect again fail meanwhile.
TEST_F(Room, ALostConnectionIsToldOnceUntilTheServerHasTakenANewOne) {
    std::vector<std::string> told;
    const Subscription losses = player->Rooms().ConnectionLost.SubscribeScoped([&] { told.push_back("lost"); });
    const Subscription links =
        player->Rooms().ConnectionEstablished.SubscribeScoped([&] { told.push_back("established"); });
    ListenToSeats();
    HeardWithin(0.1f);
    for (int outage = 0; outage < 2; ++outage) {
        server.TakeDown();
        HeardWithin(60);
        server.BringBack();
        HeardWithin(60);
    }
    EXPECT_THAT(told, ElementsAre("lost", "established", "lost", "established"));
}

TEST_F(Room, OnDisconnectWritesStayArmedAcrossConnectionsUntilTheyAreCancelled) {
    rival->Rooms().Set(seat, Map{{"ready", 0}});
    rival->Rooms().OnDisconnectRemove(seat);
    host.Await(rival->Rooms().OnDisconnectUpdate(live, {{"dc", true}, {"dAt", ServerTimestamp{}}}));
    server.SetNetwork("rival", TestCloud::Network::Down);
    // The server itself has run the armed writes, since the client can no longer send.
    EXPECT_EQ(server.RoomNode(seat), nullptr);
    EXPECT_GE(server.RoomNode(live)["dAt"].AsInteger(), WallClock::UnixMilliseconds());
    EXPECT_EQ(Outcome(rival->Rooms().Set(seat + "/ready", 1)), "UNAVAILABLE");

    server.SetNetwork("rival", TestCloud::Network::Up);
    // Takes the seat again without arming its removal again. The first registration must still
    // remove it when `rival` is destroyed, while the cancelled one leaves `dc` false.
    rival->Rooms().Set(seat + "/ready", 1);
    rival->Rooms().CancelOnDisconnect(live);
    host.Await(rival->Rooms().Set(live + "/dc", false));
    rival.reset();
    EXPECT_EQ(server.RoomNode(seat), nullptr);
    EXPECT_EQ(server.RoomNode(live)["dc"], false);
}

TEST_F(Room, SeatsTakenInOneMillisecondAreStampedInOrder) {
    const std::string ownSeat = "matches/ABCD/seats/" + uid;
    rival->Rooms().Set(seat, Map{{"joinedAt", ServerTimestamp{}}});
    host.Await(player->Rooms().Set(ownSeat, Map{{"joinedAt", ServerTimestamp{}}}));
    // The comparison is strict, so two equal stamps would fail: the later write must get a larger
    // number even within one millisecond.
    EXPECT_LT(server.RoomNode(seat)["joinedAt"].AsInteger().value(),
              server.RoomNode(ownSeat)["joinedAt"].AsInteger().value());
}

TEST_F(Room, IsPurgedOnlyOnceNobodyHasListenedForAWhile) {
    ListenToSeats();
    host.Step(1, 3600);
    EXPECT_NE(server.RoomNode("matches/ABCD"), nullptr);
    seats.reset();
    // The match outlives these steps without a listener but not the longer run after them, so the
    // limit is tested only as lying between the two.
    host.Step(1, 600);
    EXPECT_NE(server.RoomNode("matches/ABCD"), nullptr);
    host.Step(1, 3600);
    EXPECT_EQ(server.RoomNode("matches/ABCD"), nullptr);
}

TEST_F(Room, ARefusedListenerIsToldOnce) {
    const auto listener = player->Rooms().ListenToChildren("matches");
    std::vector<ErrorCode> failures;
    listener->Failed.Subscribe([&](const CloudError& error) { failures.push_back(error.Code()); });
    host.Advance(1);
    // A listener that asked again after the outage would be refused again and add a second
    // failure.
    server.TakeDown();
    server.BringBack();
    host.Advance(10);
    EXPECT_THAT(failures, ElementsAre(ErrorCode::PermissionDenied));
}

} // namespace
} // namespace tendrio::cloud
