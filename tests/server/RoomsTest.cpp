#include <chrono>
#include <ctime>
#include <functional>
#include <limits>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/base/ScopeExit.h"
#include "platform/base/WallClock.h"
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

/// The processor time that this thread has used.
double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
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
    Rooms rooms(limits);
    const ScopeExit realClock([] { WallClock::Set(std::nullopt); });
    WallClock::Set(WallClock::Now());

    int code = 0;
    for (int address = 0; address < Addresses; ++address) {
        for (int room = 0; room < limits.heldPerAddress; ++room, ++code) {
            const Caller host{fmt::format("H{}-{}", address, room / limits.heldPerAccount),
                              fmt::format("10.0.0.{}", address)};
            rooms.Write(host, WriteOf("matches/" + CodeAt(code) + "/meta", Map{{"hostUid", host.uid}}));
        }
    }
    const int idleRooms = code;
    const Caller ann{"ANN", "10.1.0.1"}, bob{"BOB", "10.1.0.2"};
    const std::string room = "matches/" + CodeAt(idleRooms);
    rooms.Write(ann, WriteOf(room + "/meta", Map{{"hostUid", "ANN"}}));
    int heard = 0;
    rooms.Listen(bob, RoomPath::Parse(room + "/live"), [&](std::string_view) { ++heard; });
    WallClock::Set(WallClock::Now() + limits.idleLifetime + 1s);

    // Two players relay samples until the last idle room has gone, each write timed until the rival has heard it.
    // The time is this thread's own, so that a busy machine that sets the test aside for a while is not counted.
    double slowest = 0;
    int samples = 0;
    const auto isPurged = [&](int index) { return rooms.Get(RoomPath::Parse("matches/" + CodeAt(index))).IsNull(); };
    for (; samples < 2 * idleRooms && !isPurged(idleRooms - 1); ++samples) {
        const double start = ThreadMilliseconds();
        rooms.Write(ann, WriteOf(room + "/live/ANN", Map{{"s", samples}}));
        slowest = std::max(slowest, ThreadMilliseconds() - start);
    }
    EXPECT_TRUE(isPurged(0) && isPurged(idleRooms - 1)) << "The idle rooms were not purged";
    EXPECT_GT(samples, 0);
    EXPECT_EQ(heard, samples + 1);
    EXPECT_LT(slowest, 20) << "A relay waited for the purge";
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

} // namespace
} // namespace tendrio::server
