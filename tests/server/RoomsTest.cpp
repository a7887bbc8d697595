#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <limits>
#include <mutex>
#include <thread>
#include <utility>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/ScopeExit.h"
#include "platform/base/WallClock.h"
#include "protocol/ValueJson.h"
#include "server/rooms/Rooms.h"

namespace tendrio::server {
namespace {

using namespace std::chrono_literals;

std::string CodeAt(int index) {
    constexpr std::string_view Alphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::string code(4, ' ');
    for (auto character = code.rbegin(); character != code.rend(); ++character, index /= 32) {
        *character = Alphabet[index % 32];
    }
    return code;
}

RoomWrite WriteOf(const std::string& path, Value value) {
    return {RoomPath::Parse(path), std::move(value)};
}

TEST(Rooms, APurgeOfManyIdleRoomsHoldsNoRelayUp) {
    // Twenty addresses, each with all the rooms that one may hold. Opening them fast is not what is tried here.
    constexpr int Addresses = 20;
    RoomLimits limits;
    limits.openedPerAccount = limits.openedPerAddress = {1e9, 0};
    limits.lookupsPerAccount = limits.lookupsPerAddress = {1e9, 0};
    limits.listenersPerAddress = std::numeric_limits<int>::max();
    Rooms rooms(limits);
    const ScopeExit realClock([] { WallClock::Set(std::nullopt); });
    WallClock::Set(WallClock::Now());

    // A stranger watches each idle room and hears, within the write that purges it, that it has gone: so the rooms
    // that one write purged are counted, not timed, and a machine that is busy, or a sanitizer that sweeps what was
    // freed, changes nothing.
    const Caller watcher{"WATCHER", "10.2.0.1"};
    int purgedNow = 0, purged = 0;
    int code = 0;
    for (int address = 0; address < Addresses; ++address) {
        for (int room = 0; room < limits.heldPerAddress; ++room, ++code) {
            const Caller host{fmt::format("H{}-{}", address, room / limits.heldPerAccount),
                              fmt::format("10.0.0.{}", address)};
            const std::string at = "matches/" + CodeAt(code);
            rooms.Write(host, WriteOf(at + "/meta", Map{{"hostUid", host.uid}}));
            rooms.Listen(watcher, RoomPath::Parse(at), [&](std::string_view event) {
                if (protocol::FromJson(std::string(event))["all"].IsNull()) ++purgedNow;
            });
        }
    }
    const int idleRooms = code;
    // The players' room opens later, so that it is not idle for long enough when the others are.
    WallClock::Set(WallClock::Now() + limits.idleLifetime / 2);
    const Caller ann{"ANN", "10.1.0.1"}, bob{"BOB", "10.1.0.2"};
    const std::string room = "matches/" + CodeAt(idleRooms);
    rooms.Write(ann, WriteOf(room + "/meta", Map{{"hostUid", "ANN"}}));
    rooms.Write(ann, WriteOf(room + "/seats/ANN", Map{{"ready", 0}}));
    int heard = 0;
    rooms.Listen(bob, RoomPath::Parse(room + "/live"), [&](std::string_view) { ++heard; });
    ASSERT_EQ(purgedNow, 0);
    WallClock::Set(WallClock::Now() + limits.idleLifetime / 2 + 1s);

    // Two players relay samples until the last idle room has gone. Each write purges a few of them, and none holds
    // the relay up with all of them at once.
    int mostInOneWrite = 0;
    int samples = 0;
    for (; samples < 2 * idleRooms && purged < idleRooms; ++samples) {
        rooms.Write(ann, WriteOf(room + "/live/ANN", Map{{"s", samples}}));
        const int byThisWrite = std::exchange(purgedNow, 0);
        purged += byThisWrite;
        mostInOneWrite = std::max(mostInOneWrite, byThisWrite);
    }
    EXPECT_EQ(purged, idleRooms) << "The idle rooms were not purged";
    EXPECT_GT(samples, 0);
    EXPECT_EQ(heard, samples + 1);
    EXPECT_LE(mostInOneWrite, idleRooms / 1'000) << "A relay waited for the purge of " << mostInOneWrite << " rooms";
    const auto isPurged = [&](int index) { return rooms.Get(RoomPath::Parse("matches/" + CodeAt(index))).IsNull(); };
    EXPECT_TRUE(isPurged(0) && isPurged(idleRooms - 1));
    EXPECT_FALSE(isPurged(idleRooms)) << "The room in use was purged";

    // What the idle rooms held is free again.
    const Caller returning{"H0-0", "10.0.0.0"};
    EXPECT_NO_THROW(rooms.Write(returning, WriteOf("matches/" + CodeAt(0) + "/meta", Map{{"hostUid", "H0-0"}})));
}

TEST(Rooms, AnAddressHoldsItsBoundOfRoomsAndItsPlayersLookIntoTheirOwnFreely) {
    RoomLimits limits;
    limits.heldPerAddress = 30;
    Rooms rooms(limits);
    const auto open = [&](const Caller& host, int code) {
        rooms.Write(host, WriteOf("matches/" + CodeAt(code) + "/meta", Map{{"hostUid", host.uid}}));
    };
    int code = 0;
    const auto hold = [&](const Caller& host) {
        int opened = 0;
        for (; opened < 100; ++opened) {
            try {
                open(host, code++);
            } catch (const CloudError& refusal) {
                EXPECT_EQ(refusal.Code(), ErrorCode::ResourceExhausted);
                break;
            }
        }
        return opened;
    };
    EXPECT_EQ(hold({"A1", "10.0.0.1"}), limits.heldPerAccount);
    EXPECT_EQ(hold({"A2", "10.0.0.1"}), limits.heldPerAddress - limits.heldPerAccount);
    EXPECT_EQ(hold({"B1", "10.0.0.2"}), limits.heldPerAccount) << "Another address was held to the first one's rooms";

    // A host reads and writes in its own rooms as often as it likes, and a stranger runs out of looks.
    const Caller host{"A1", "10.0.0.1"}, stranger{"S", "10.0.0.3"};
    const RoomPath own = RoomPath::Parse("matches/" + CodeAt(0) + "/meta");
    for (int read = 0; read < 2 * limits.lookupsPerAccount.burst; ++read) ASSERT_NO_THROW(rooms.Get(host, own));
    int looks = 0;
    try {
        for (; looks < 2 * limits.lookupsPerAccount.burst; ++looks) {
            rooms.Get(stranger, RoomPath::Parse("matches/" + CodeAt(1'000 + looks) + "/meta"));
        }
    } catch (const CloudError& refusal) {
        EXPECT_EQ(refusal.Code(), ErrorCode::ResourceExhausted);
    }
    EXPECT_EQ(looks, limits.lookupsPerAccount.burst);
}

TEST(Rooms, AnAddressThatStandsForManyHasItsRatesAndRoomsMultiplied) {
    const RoomLimits base;
    for (const double factor : {1.0, 100.0, 1e6}) {
        const RoomLimits scaled = base.ForAddressesOf(factor);
        EXPECT_EQ(scaled.heldPerAddress,
                  std::min(base.heldPerAddress * factor, double(std::numeric_limits<int>::max())))
            << factor;
        EXPECT_DOUBLE_EQ(scaled.lookupsPerAddress.perSecond, base.lookupsPerAddress.perSecond * factor) << factor;
        EXPECT_DOUBLE_EQ(scaled.openedPerAddress.perSecond, base.openedPerAddress.perSecond * factor) << factor;
        EXPECT_DOUBLE_EQ(scaled.lookupsPerAccount.perSecond, base.lookupsPerAccount.perSecond) << factor;

        Rooms rooms(scaled);
        EXPECT_NO_THROW(rooms.Write({"ANN", "10.0.0.1"}, WriteOf("matches/ABCD/meta", Map{{"hostUid", "ANN"}})))
            << factor;
    }
}

TEST(Rooms, ARequestThatOneBoundRefusesSpendsNothingOfTheOther) {
    // Each address may look once and open once; the account has its bursts. It spends the allowances of one address
    // and is refused there again and again, and then comes from other addresses.
    RoomLimits limits;
    limits.lookupsPerAddress = {1, 0};
    limits.openedPerAddress = {1, 0};
    const Caller atSpent{"ANN", "10.0.0.1"};
    const auto from = [](int address) {
        return Caller{"ANN", fmt::format("10.1.{}.{}", address / 250, address % 250)};
    };
    const auto tries = [](int most, const std::function<void(int)>& request) {
        int done = 0;
        try {
            for (; done < most; ++done) request(done);
        } catch (const CloudError& refusal) {
            EXPECT_EQ(refusal.Code(), ErrorCode::ResourceExhausted);
        }
        return done;
    };

    Rooms looking(limits);
    const auto look = [&](const Caller& caller, int code) {
        looking.Get(caller, RoomPath::Parse("matches/" + CodeAt(code) + "/meta"));
    };
    look(atSpent, 0);
    for (int refused = 0; refused < 2 * limits.lookupsPerAccount.burst; ++refused) {
        EXPECT_THROW(look(atSpent, 1), CloudError);
    }
    EXPECT_EQ(1 + tries(1'000, [&](int index) { look(from(index), 2 + index); }), limits.lookupsPerAccount.burst)
        << "The refusals spent the account's look-ups";

    // Opening a room looks into its code as well, so the openings are tried where look-ups are plenty.
    limits.lookupsPerAddress = {1e9, 0};
    Rooms opening(limits);
    const auto open = [&](const Caller& caller, int code) {
        opening.Write(caller, WriteOf("matches/" + CodeAt(code) + "/meta", Map{{"hostUid", "ANN"}}));
    };
    open(atSpent, 0);
    for (int refused = 0; refused < 2 * limits.openedPerAccount.burst; ++refused) {
        EXPECT_THROW(open(atSpent, 1), CloudError);
    }
    EXPECT_EQ(1 + tries(1'000, [&](int index) { open(from(index), 2 + index); }), limits.openedPerAccount.burst)
        << "The refusals spent the account's openings";
}

TEST(Rooms, AddressesCountAsOneSubscriberEach) {
    const std::pair<const char*, const char*> cases[] = {
        {"127.0.0.2", "127.0.0.2"},
        {"::ffff:10.1.2.3", "10.1.2.3"},
        {"2001:db8:1:2:aaaa::1", "2001:db8:1:2::/64"},
        {"2001:db8:1:2:ffff:1:2:3", "2001:db8:1:2::/64"},
        {"2001:db8:1:3::1", "2001:db8:1:3::/64"},
        {"2002:c000:0204::1", "192.0.2.4"},
        {"", ""},
    };
    for (const auto& [peer, key] : cases) EXPECT_EQ(AddressKey(peer), key) << peer;
}

TEST(Rooms, AnIPv6AddressBelongsToItsSlash56AndSlash48) {
    const auto keysOf = [](std::string_view address) {
        std::vector<std::string> keys;
        for (const Network& network : NetworksOf(AddressKey(address)))
            keys.push_back(network.key + " x" + std::to_string(network.scale));
        return keys;
    };
    EXPECT_EQ(keysOf("2001:db8:1:2a4::1"),
              (std::vector<std::string>{"2001:db8:1:2a4::/64 x1", "2001:db8:1:200::/56 x2", "2001:db8:1::/48 x4"}));
    EXPECT_EQ(keysOf("192.0.2.4"), std::vector<std::string>{"192.0.2.4 x1"});
    EXPECT_EQ(keysOf(""), std::vector<std::string>{" x1"});
}

TEST(Rooms, TheAllowanceOfAnAddressIsSharedWithItsNetworks) {
    Allowances allowances({10, 0}, Keys::Addresses);
    int taken = 0;
    for (int subnet = 0; subnet < 64; ++subnet) {
        const std::string address = "2001:db8:7:" + std::to_string(subnet) + "00::1"; // a /56 each
        for (int each = 0; each < 10; ++each) taken += allowances.Take(AddressKey(address));
    }
    EXPECT_EQ(taken, 40) << "one /48 spends four times an address's burst";
    EXPECT_TRUE(allowances.Take("2001:db8:8::/64")) << "another /48 keeps its own";
    EXPECT_TRUE(allowances.Take("192.0.2.4"));
}

/// A room that its host opened and sits in, with the bounds of openings and look-ups out of the way.
class InARoom : public testing::Test {
protected:
    static RoomLimits Plenty() {
        RoomLimits limits;
        limits.openedPerAccount = limits.openedPerAddress = {1e9, 0};
        limits.lookupsPerAccount = limits.lookupsPerAddress = {1e9, 0};
        return limits;
    }

    void SetUp() override {
        Open(host, room);
        Sit(host, room);
    }

    void Open(const Caller& caller, const std::string& at) {
        rooms.Write(caller, WriteOf(at + "/meta", Map{{"hostUid", caller.uid}}));
    }
    void Sit(const Caller& caller, const std::string& at = "matches/ROOM") {
        rooms.Write(caller, WriteOf(at + "/seats/" + caller.uid, Map{{"ready", 0}}));
    }
    void Stand(const Caller& caller) { rooms.Write(caller, WriteOf(room + "/seats/" + caller.uid, nullptr)); }
    void Live(const Caller& caller, int score, const std::string& at = "matches/ROOM") {
        rooms.Write(caller, WriteOf(at + "/live/" + caller.uid, Map{{"s", score}}));
    }
    /// Counts what the listener hears.
    Rooms::ListenerId Listen(const Caller& caller, int* heard = nullptr) {
        return rooms.Listen(caller, RoomPath::Parse(room + "/live"), [heard](std::string_view) {
            if (heard) ++*heard;
        });
    }

    const std::string room = "matches/ROOM";
    const Caller host{"HOST", "10.0.0.1"}, joiner{"JOINER", "10.0.0.2"};
    Rooms rooms{Plenty()};
};

TEST_F(InARoom, OnlyPlayersInASeatWriteLiveRecordsAndTheyAlwaysMay) {
    const Caller stranger{"STRANGER", "10.0.0.3"};
    Live(host, 1);
    try {
        Live(stranger, 1);
        ADD_FAILURE() << "A stranger wrote a live record";
    } catch (const CloudError& refusal) {
        EXPECT_EQ(refusal.Code(), ErrorCode::PermissionDenied);
    }
    EXPECT_NO_THROW(rooms.Write(stranger, WriteOf(room + "/live/STRANGER", nullptr))) << "Its removal is refused";

    // Players come and go through the free seat until the room has seen all that it may, and more.
    for (int passer = 0; passer < 100; ++passer) {
        const Caller caller{fmt::format("P{}", passer), "10.0.0.4"};
        Sit(caller);
        ASSERT_NO_THROW(Live(caller, passer)) << "Player " << passer << " was refused its live record";
        Stand(caller);
    }
    // Those who made way were ones who had left, though the host's record comes first of all.
    EXPECT_EQ(rooms.Get(RoomPath::Parse(room + "/live/HOST/s")), Value(1)) << "A seated player's record made way";
    Sit(joiner);
    EXPECT_NO_THROW(Live(joiner, 7)) << "The real joiner was refused its live record";
    EXPECT_NO_THROW(Live(host, 2));
    EXPECT_EQ(rooms.Get(RoomPath::Parse(room + "/live/HOST/s")), Value(2));
    // One who has stood up writes its record no more.
    EXPECT_THROW(Live({"P99", "10.0.0.4"}, 1), CloudError);
}

TEST_F(InARoom, OnlyItsPlayersChangesKeepARoomFromThePurge) {
    const ScopeExit realClock([] { WallClock::Set(std::nullopt); });
    WallClock::Set(WallClock::Now());
    const std::string other = "matches/OTHR";
    Open(host, other);
    Sit(host, other);
    Live(host, 1, other);
    Live(host, 1);
    const Caller stranger{"STRANGER", "10.0.0.3"};
    const RoomLimits limits = Plenty();
    // Every 25 minutes, the host writes the same score again in one room and a new one in the other, and a stranger
    // tries its own record in both.
    for (int score = 2; score < 6; ++score) {
        WallClock::Set(WallClock::Now() + limits.idleLifetime * 5 / 6);
        Live(host, score, other);
        if (!rooms.Get(RoomPath::Parse(room)).IsNull()) Live(host, 1);
        for (const std::string& at : {room, other}) EXPECT_THROW(Live(stranger, score, at), CloudError);
    }
    EXPECT_TRUE(rooms.Get(RoomPath::Parse(room)).IsNull()) << "A rewrite of the same value kept the room";
    EXPECT_FALSE(rooms.Get(RoomPath::Parse(other)).IsNull()) << "A room in play was purged";
}

TEST_F(InARoom, ARoomHasFewListenersAndItsPlayersAlwaysHaveRoomForTheirs) {
    int hostHeard = 0;
    Listen(host, &hostHeard);
    // Strangers take what strangers may.
    int strangers = 0;
    for (; strangers < 100; ++strangers) {
        try {
            Listen({fmt::format("S{}", strangers), "10.0.1.1"});
        } catch (const CloudError& refusal) {
            EXPECT_EQ(refusal.Code(), ErrorCode::ResourceExhausted);
            break;
        }
    }
    EXPECT_GT(strangers, 0);
    EXPECT_LT(strangers, 10);

    // Players pass through the free seat, each listening as often as it may while seated, until the room is full.
    int heardByOne = 0;
    const Caller first{"P0", "10.0.2.1"};
    Sit(first);
    std::vector<int> own;
    for (int each = 0; each < 100; ++each) {
        try {
            Listen(first, &heardByOne);
        } catch (const CloudError&) {
            break;
        }
        own.push_back(each);
    }
    EXPECT_GT(own.size(), 1U);
    EXPECT_LT(own.size(), 10U) << "One player listened to one room without bound";
    Stand(first);
    for (int passer = 1; passer < 20; ++passer) {
        const Caller caller{fmt::format("P{}", passer), "10.0.2.1"};
        Sit(caller);
        for (int each = 0; each < 8; ++each) {
            try {
                Listen(caller);
            } catch (const CloudError&) {
                break;
            }
        }
        Stand(caller);
    }

    // The joiner sits and listens as the game does, and hears the host; the oldest listeners made way for it.
    Sit(joiner);
    int joinerHeard = 0;
    for (int each = 0; each < 2; ++each) ASSERT_NO_THROW(Listen(joiner, &joinerHeard));
    const int heardBefore = heardByOne;
    Live(host, 1);
    EXPECT_EQ(joinerHeard, 2 * 2);
    EXPECT_EQ(hostHeard, 2);
    EXPECT_EQ(heardByOne, heardBefore) << "A listener that made way still hears";
    EXPECT_THROW(Listen({"LATE", "10.0.1.1"}), CloudError) << "A stranger listened to a full room";
}

TEST(Rooms, AnAddressAndItsNetworksHoldTheirBoundsOfRoomsAndListeners) {
    RoomLimits limits;
    limits.heldPerAddress = 2;
    limits.listenersPerAddress = 3;
    Rooms rooms(limits);
    int code = 0;
    // Two rooms and three listeners for each /64, of which a /56 holds twice as many and a /48 four times.
    const auto hold = [&](const std::string& address) {
        int held = 0, listening = 0;
        for (int each = 0; each < 5; ++each) {
            const Caller host{fmt::format("H{}", code), address};
            try {
                rooms.Write(host, WriteOf("matches/" + CodeAt(code++) + "/meta", Map{{"hostUid", host.uid}}));
                ++held;
            } catch (const CloudError&) {
            }
            try {
                rooms.Listen(host, RoomPath::Parse("matches/" + CodeAt(code - 1)), [](std::string_view) {});
                ++listening;
            } catch (const CloudError&) {
            }
        }
        return std::pair(held, listening);
    };
    std::pair<int, int> inOne48;
    for (int subnet = 0; subnet < 16; ++subnet) {
        const auto [held, listening] = hold(AddressKey(fmt::format("2001:db8:7:{:x}00::1", subnet)));
        inOne48.first += held;
        inOne48.second += listening;
    }
    EXPECT_EQ(inOne48, std::pair(4 * 2, 4 * 3)) << "one /48 holds four times an address's rooms and listeners";
    EXPECT_EQ(hold(AddressKey("2001:db8:8::1")), std::pair(2, 3)) << "another /48 holds its own";
    EXPECT_EQ(hold("192.0.2.4"), std::pair(2, 3));
}

TEST(Rooms, APurgedRoomGivesItsListenersBackToTheirAddress) {
    const ScopeExit realClock([] { WallClock::Set(std::nullopt); });
    WallClock::Set(WallClock::Now());
    RoomLimits limits;
    limits.listenersPerAddress = 3;
    Rooms rooms(limits);
    const Caller host{"HOST", "192.0.2.1"}, player{"PLAYER", "192.0.2.2"};
    const auto listen = [&](const std::string& code) {
        rooms.Listen(player, RoomPath::Parse("matches/" + code), [](std::string_view) {});
    };
    // Round after round the player listens to as many rooms as its address may, and they are purged under it.
    for (int round = 0; round < 3; ++round) {
        for (int room = 0; room < limits.listenersPerAddress; ++room) {
            const std::string code = CodeAt(10 * round + room);
            rooms.Write(host, WriteOf("matches/" + code + "/meta", Map{{"hostUid", host.uid}}));
            ASSERT_NO_THROW(listen(code)) << "In round " << round;
        }
        EXPECT_THROW(listen(CodeAt(10 * round + 9)), CloudError) << "The address listened past its bound";
        WallClock::Set(WallClock::Now() + limits.idleLifetime + 1min);
        EXPECT_TRUE(rooms.Get(RoomPath::Parse("matches/" + CodeAt(10 * round))).IsNull());
    }
}

TEST(Rooms, ARefusedLookUpSaysWhoseBoundWasMetAndTheHostsOwnRoomIsOneLookUp) {
    RoomLimits limits;
    limits.lookupsPerAccount = {2, 0};
    limits.lookupsPerAddress = {3, 0};
    Rooms rooms(limits);
    const auto look = [&](const Caller& caller, const std::string& code) {
        try {
            rooms.Get(caller, RoomPath::Parse("matches/" + code + "/meta"));
            return std::string();
        } catch (const CloudError& refusal) {
            return std::string(refusal.Detail());
        }
    };
    // The host reads a code, as its transaction does, and opens its room there: one look-up in all.
    Caller ann{"ANN", "10.0.0.1", std::make_shared<std::string>()};
    EXPECT_EQ(look(ann, "AAAA"), "");
    rooms.Write(ann, WriteOf("matches/AAAA/meta", Map{{"hostUid", "ANN"}}));
    EXPECT_EQ(look(ann, "BBBB"), "") << "The host's opening cost a look-up of its own";
    EXPECT_THAT(look(ann, "CCCC"), testing::HasSubstr("you looked into too many rooms"));
    const Caller bob{"BOB", "10.0.0.1"};
    EXPECT_EQ(look(bob, "DDDD"), "") << "Another account at the address was refused";
    EXPECT_THAT(look(bob, "EEEE"), testing::HasSubstr("from your network"));
}

TEST(Rooms, AListenerThatTakesItsTimeHoldsUpNoOtherRoomAndEachRoomIsHeardInOrder) {
    Rooms rooms;
    const Caller ann{"ANN", "10.0.0.1"}, bob{"BOB", "10.0.0.2"};
    for (const auto& [host, code] : {std::pair(ann, "AAAA"), std::pair(bob, "BBBB")}) {
        rooms.Write(host, WriteOf(fmt::format("matches/{}/meta", code), Map{{"hostUid", host.uid}}));
        rooms.Write(host, WriteOf(fmt::format("matches/{}/seats/{}", code, host.uid), Map{{"ready", 0}}));
    }
    // Ann's listener stops at her first sample until it is let go.
    std::promise<void> entered, letGo;
    std::shared_future<void> released = letGo.get_future().share();
    std::atomic<int> annHeard = 0;
    rooms.Listen(ann, RoomPath::Parse("matches/AAAA/live"), [&](std::string_view) {
        if (annHeard++ == 1) {
            entered.set_value();
            released.wait();
        }
    });
    std::vector<std::int64_t> bobHeard;
    rooms.Listen(bob, RoomPath::Parse("matches/BBBB/live"), [&](std::string_view event) {
        bobHeard.push_back(protocol::FromJson(std::string(event))["value"]["s"].AsInteger().value_or(-1));
    });
    std::thread slow([&] { rooms.Write(ann, WriteOf("matches/AAAA/live/ANN", Map{{"s", 1}})); });
    std::once_flag once;
    const auto release = [&] { std::call_once(once, [&] { letGo.set_value(); }); };
    const ScopeExit joined([&] {
        release();
        slow.join();
    });
    entered.get_future().wait();

    // Bob relays samples meanwhile, from two threads at once.
    auto relay = std::async(std::launch::async, [&] {
        std::thread other([&] {
            for (int score = 0; score < 100; ++score) rooms.Overwrite(RoomPath::Parse("matches/BBBB/live/X"), score);
        });
        for (int score = 1; score <= 100; ++score)
            rooms.Write(bob, WriteOf("matches/BBBB/live/BOB", Map{{"s", score}}));
        other.join();
    });
    const std::future_status relayed = relay.wait_for(10s);
    release();
    ASSERT_EQ(relayed, std::future_status::ready) << "Bob's room waited for Ann's listener";
    std::vector<std::int64_t> bobs;
    for (const std::int64_t score : bobHeard) {
        if (score > 0) bobs.push_back(score);
    }
    EXPECT_EQ(bobs.size(), 100U);
    EXPECT_TRUE(std::ranges::is_sorted(bobs)) << "Bob's samples were heard out of order";
}

} // namespace
} // namespace tendrio::server
