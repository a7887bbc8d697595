#include <atomic>
#include <condition_variable>
#include <deque>
#include <iostream>
#include <mutex>
#include <numeric>
#include <random>
#include <ranges>
#include <set>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/stream.hpp>

#include "platform/base/FaultPoint.h"
#include "platform/base/ScopeExit.h"
#include "platform/base/WallClock.h"
#include "server/Server.h"
#include "tests/server/SocketFixture.h"

namespace tendrio::cloud {
namespace {

namespace asio = boost::asio;
namespace websocket = boost::beast::websocket;
using std::chrono::milliseconds;

/// The server's time-outs, five times shorter: on rooms a ping every 500 ms, and a second without an answer to one or
/// without anything at all arriving.
const protocol::Timeouts Quick = protocol::Timeouts().Scaled(0.2);
/// So many of the server's pings come and go while more than both of those seconds pass.
constexpr int PingsPastTheTimeouts = 6;
/// The test's one thread turns the clients' sockets at this pace.
constexpr milliseconds Pace(20);

/// A rooms socket that the test drives by hand, on the test's thread. Reading as a WebSocket does, it answers the
/// server's pings and counts them.
class RoomsSocket {
public:
    /// `from` is the address of loopback that it connects from.
    RoomsSocket(asio::io_context& io, const protocol::ServerAddress& address, const std::string& from = "127.0.0.1",
                protocol::Channel channel = protocol::Channel::Rooms)
        : _socket(io) {
        const asio::ip::tcp::endpoint server(asio::ip::make_address(address.host), address.port);
        _socket.next_layer().open(asio::ip::tcp::v4());
        _socket.next_layer().bind({asio::ip::make_address(from), 0});
        _socket.next_layer().connect(server);
        _socket.handshake(address.HostAndPort(), std::string(protocol::TargetOf(channel)));
        _socket.control_callback([this](websocket::frame_type kind, boost::beast::string_view) {
            if (kind == websocket::frame_type::ping) ++pings;
        });
    }

    /// Signs the player up before anything else is under way, and gives its uid.
    std::string SignUp() {
        const protocol::Value account = Ask(protocol::op::SignUp, {})["result"];
        secret = account["secret"].AsText().value_or("");
        return account["uid"].AsText().value();
    }

    /// Sends a request and waits for its answer, before anything else is under way.
    protocol::Value Ask(std::string_view operation, protocol::Map arguments) {
        _socket.write(asio::buffer(protocol::EncodeRequest(++_lastId, operation, std::move(arguments))));
        while (!LastAnswer()) {
            _socket.read(_incoming);
            TakeMessages();
        }
        return *LastAnswer();
    }

    /// From here on it answers pings and takes in messages.
    void Read() {
        _socket.async_read(_incoming, [this](boost::system::error_code error, std::size_t) {
            if (error) return End();
            TakeMessages();
            Read();
        });
    }

    /// From here on it reads what arrives as bytes, so that it answers no ping.
    void DrainRaw() {
        _socket.next_layer().async_read_some(asio::buffer(_drained),
                                             [this](boost::system::error_code error, std::size_t) {
                                                 if (error) return End();
                                                 DrainRaw();
                                             });
    }

    /// Goes out after what was sent before it.
    void Request(std::string_view operation, protocol::Map arguments) {
        _outgoing.push_back(protocol::EncodeRequest(++_lastId, operation, std::move(arguments)));
        if (_outgoing.size() == 1) WriteNext();
    }

    /// An empty ping of its own, as bytes that bypass the WebSocket.
    void PingRaw() {
        static constexpr unsigned char MaskedPing[] = {0x89, 0x80, 1, 2, 3, 4};
        boost::system::error_code ignored;
        asio::write(_socket.next_layer(), asio::buffer(MaskedPing), ignored);
    }

    /// The answer to the last request, once it has come.
    const protocol::Value* LastAnswer() const {
        for (const protocol::Value& message : messages) {
            if (message["id"] == _lastId) return &message;
        }
        return nullptr;
    }

    /// The events that a listener heard, in order.
    std::vector<protocol::Value> EventsOf(std::int64_t listener) const {
        std::vector<protocol::Value> events;
        for (const protocol::Value& message : messages) {
            if (message["listener"] == listener) events.push_back(message["event"]);
        }
        return events;
    }

    bool hasEnded = false;
    int pings = 0;
    std::string secret;
    std::deque<protocol::Value> messages;

private:
    void WriteNext() {
        _socket.async_write(asio::buffer(_outgoing.front()), [this](boost::system::error_code error, std::size_t) {
            if (error) return End();
            _outgoing.pop_front();
            if (!_outgoing.empty()) WriteNext();
        });
    }

    /// The server sends the messages that wait together in one frame, a line each.
    void TakeMessages() {
        const std::string frame = boost::beast::buffers_to_string(_incoming.data());
        _incoming.clear();
        std::string_view lines = frame;
        while (!lines.empty()) {
            const std::string_view line = lines.substr(0, lines.find('\n'));
            messages.push_back(protocol::FromJson(std::string(line)));
            lines.remove_prefix(std::min(lines.size(), line.size() + 1));
        }
    }

    void End() { hasEnded = true; }

    websocket::stream<asio::ip::tcp::socket> _socket;
    boost::beast::flat_buffer _incoming;
    std::array<char, 4096> _drained{};
    std::deque<std::string> _outgoing;
    std::int64_t _lastId = 0;
};

class RoomLinks : public SocketFixture {
protected:
    /// Turns the sockets at the pace until the condition holds. The bound only turns a hang into a failure.
    void Turn(const std::function<bool()>& condition, const std::function<void()>& eachStep = [] {}) {
        for (int stepsLeft = 3'000; !condition(); --stepsLeft) {
            if (stepsLeft == 0) throw std::runtime_error("The condition never came true");
            eachStep();
            io.restart();
            io.run_for(Pace);
        }
    }

    /// A server of the test's own beside the first, with its own bounds of rooms and its own time-outs.
    std::unique_ptr<server::Server> ServerWith(const server::RoomLimits& rooms, const protocol::Timeouts& timeouts) {
        return std::make_unique<server::Server>(
            server::CoreOptions{.database = folder.Path() / "other.sqlite", .rooms = rooms},
            server::ListenerOptions{.timeouts = timeouts});
    }

    /// A connection of the documents' channel, where rooms are also kept as documents.
    std::unique_ptr<RoomsSocket> Documents(const std::string& from) {
        return std::make_unique<RoomsSocket>(io, server.Address(), from, protocol::Channel::Documents);
    }

    server::Server server{{.database = sqliteFile}, {.timeouts = Quick}};
    asio::io_context io;
};

/// A commit of one document, on the condition of what `expected` names, if anything.
protocol::Map SetOne(const std::string& path, protocol::Map fields, protocol::Map expected = {}) {
    protocol::Map write{{"kind", "set"}, {"path", path}};
    write["fields"] = std::move(fields);
    protocol::Map request{{"writes", protocol::List{std::move(write)}}};
    if (!expected.empty()) request["expected"] = std::move(expected);
    return request;
}

protocol::Value SetDocument(RoomsSocket& player, const std::string& path, protocol::Map fields,
                            protocol::Map expected = {}) {
    return player.Ask(protocol::op::Commit, SetOne(path, std::move(fields), std::move(expected)));
}

/// The scores of the player's live record, in the order in which a listener to the room's live records heard them.
std::vector<std::int64_t> ScoresHeard(const RoomsSocket& listener, const std::string& player) {
    std::vector<std::int64_t> scores;
    for (const protocol::Value& message : listener.messages) {
        const protocol::Value& event = message["event"];
        if (event["key"] == player) scores.push_back(event["value"]["s"].AsInteger().value_or(-1));
    }
    return scores;
}

TEST_F(RoomLinks, MessagesRelayedBesideTheServersPingsAllArriveInOrder) {
    RoomsSocket host(io, server.Address()), guest(io, server.Address());
    const std::string hostUid = host.SignUp();
    guest.SignUp();
    host.Read();
    guest.Read();
    host.Request(protocol::op::Write, {{"path", "matches/ABCD/meta"}, {"value", protocol::Map{{"hostUid", hostUid}}}});
    host.Request(protocol::op::Write,
                 {{"path", "matches/ABCD/seats/" + hostUid}, {"value", protocol::Map{{"ready", 0}}}});
    guest.Request(protocol::op::Listen, {{"listener", 1}, {"path", "matches/ABCD/live"}});
    const auto eitherEnded = [&] { return host.hasEnded || guest.hasEnded; };

    // Both say nothing but their answers to pings, for longer than any of the server's time-outs.
    Turn([&] { return std::min(host.pings, guest.pings) >= PingsPastTheTimeouts || eitherEnded(); });
    ASSERT_FALSE(eitherEnded()) << "A player that answered every ping was cut";
    ASSERT_NE(guest.LastAnswer(), nullptr);

    // Then the host sends a sample each step, as the pings go on, and a ping's time after the last the guest has heard
    // them all.
    constexpr int Samples = 60;
    int sent = 0, pingsAfterLastSample = 0;
    const int pingsBeforeSamples = guest.pings;
    const auto isDone = [&] {
        return ScoresHeard(guest, hostUid).size() == Samples || eitherEnded() ||
               (sent == Samples && guest.pings > pingsAfterLastSample);
    };
    Turn(isDone, [&] {
        if (sent == Samples) return;
        const std::string record = "matches/ABCD/live/" + hostUid;
        host.Request(protocol::op::Write,
                     {{"path", record}, {"isUpdate", true}, {"value", protocol::Map{{"s", sent++}, {"a", true}}}});
        pingsAfterLastSample = guest.pings + 1;
    });
    std::vector<std::int64_t> expected(Samples);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(ScoresHeard(guest, hostUid), expected);
    EXPECT_GE(guest.pings, pingsBeforeSamples + 2) << "Too few pings went out while the samples did";
    EXPECT_FALSE(eitherEnded());
}

TEST_F(RoomLinks, AClientIsKeptByAnsweringPingsNotBySendingItsOwn) {
    RoomsSocket honest(io, server.Address()), pinger(io, server.Address());
    honest.SignUp();
    pinger.SignUp();
    honest.Read();
    pinger.DrainRaw();
    Turn([&] { return honest.pings >= PingsPastTheTimeouts || honest.hasEnded; }, [&] { pinger.PingRaw(); });
    EXPECT_TRUE(pinger.hasEnded) << "Its own pings, one every " << Pace.count() << " ms, held its connection";
    EXPECT_FALSE(honest.hasEnded) << "A player that answered every ping was cut";
}

/// The codes of the game's rooms: four of 32 characters.
constexpr std::string_view CodeAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
constexpr int Codes = 32 * 32 * 32 * 32;

std::string CodeAt(int index) {
    std::string code(4, ' ');
    for (char& character : code | std::views::reverse) {
        character = CodeAlphabet[index % 32];
        index /= 32;
    }
    return code;
}

protocol::Map Meta(const std::string& uid) {
    return {{"hostUid", uid}, {"seed", 7}, {"createdAt", protocol::ServerTimestamp{}}};
}

/// As the game opens a room: up to five codes, each read and then written in a transaction.
bool OpenAsTheGame(RoomsSocket& host, const std::string& uid, std::mt19937& random) {
    std::uniform_int_distribution<int> codes(0, Codes - 1);
    for (int attempt = 0; attempt < 5; ++attempt) {
        const std::string meta = "matches/" + CodeAt(codes(random)) + "/meta";
        if (host.Ask(protocol::op::Get, {{"path", meta}}).Has("error")) return false;
        const protocol::Value written =
            host.Ask(protocol::op::Write, {{"path", meta}, {"value", Meta(uid)}, {"expected", nullptr}});
        if (!written.Has("error")) return true;
    }
    return false;
}

/// Seconds of the real bounds that a test lets pass, at least a few, so that their pace shows and not only their
/// bursts. TENDRIO_TIMEOUT_SCALE=1 plays them for the real minute.
std::chrono::duration<double> Minute() {
    const char* scale = std::getenv("TENDRIO_TIMEOUT_SCALE");
    return std::chrono::duration<double>(std::max(5.0, 60 * (scale ? std::atof(scale) : 0.02)));
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// Whether a test that lets `Minute()` pass goes on: for that long at least, and then until it has seen what the bounds
/// should do, since a slow machine spends their bursts later. The cap only turns a server that never refuses into a
/// failure.
bool GoesOn(std::chrono::steady_clock::time_point start, bool hasSeenTheBounds) {
    const double seconds = SecondsSince(start), minute = Minute().count();
    return seconds < minute || (!hasSeenTheBounds && seconds < 20 * minute);
}

TEST_F(RoomLinks, FreshAccountsOfOneAddressHoldFewCodesAndAHostElsewhereStillGetsRooms) {
    const server::RoomLimits limits;
    int held = 0, next = 0, refusedSignUps = 0;
    std::set<std::string> refusals;
    const auto start = std::chrono::steady_clock::now();
    const auto goesOn = [&] {
        const auto wasRefused = [&](const char* refusal) {
            return std::ranges::any_of(refusals,
                                       [&](const std::string& seen) { return seen.find(refusal) != seen.npos; });
        };
        return GoesOn(start, refusedSignUps > 0 && wasRefused("opened too fast") && wasRefused("too many rooms"));
    };
    while (goesOn()) {
        RoomsSocket attacker(io, server.Address(), "127.0.0.2");
        const protocol::Value account = attacker.Ask(protocol::op::SignUp, {});
        if (account.Has("error")) {
            // It waits for an account as a patient attacker would, and uses no more sockets than it needs.
            ++refusedSignUps;
            std::this_thread::sleep_for(milliseconds(100));
            continue;
        }
        const std::string uid = account["result"]["uid"].AsText().value();
        // Far more than an account may hold, and few enough that no flood of one connection cuts it.
        for (int opening = 0; opening < 100 && goesOn(); ++opening) {
            const protocol::Value written = attacker.Ask(
                protocol::op::Write, {{"path", "matches/" + CodeAt(next++) + "/meta"}, {"value", Meta(uid)}});
            if (written.Has("error")) {
                refusals.insert(written["detail"].AsText().value_or(""));
                break;
            }
            ++held;
        }
    }
    const double elapsed = SecondsSince(start);
    EXPECT_LE(held, Codes / 20);
    EXPECT_LE(held, limits.openedPerAddress.burst + limits.openedPerAddress.perSecond * elapsed);
    EXPECT_THAT(refusals, testing::Contains(testing::HasSubstr("opened too fast")));
    EXPECT_THAT(refusals, testing::Contains(testing::HasSubstr("too many rooms")));
    EXPECT_GT(refusedSignUps, 0);

    // Each try is a player of its own, as many behind one address would be.
    std::mt19937 random(39);
    int opened = 0;
    for (int tries = 0; tries < 200; ++tries) {
        RoomsSocket host(io, server.Address(), "127.0.0.3");
        opened += OpenAsTheGame(host, host.SignUp(), random);
    }
    EXPECT_EQ(opened, 200);
}

/// What a scanner can do to a code to learn whether a room is there.
enum class Scan { Get, Listen, Sit };

std::string NameOf(const testing::TestParamInfo<Scan>& scan) {
    constexpr std::array<const char*, 3> Names = {"Get", "Listen", "Sit"};
    return Names.at(static_cast<std::size_t>(scan.param));
}

enum class Seen { Refused, Nothing, Room };

/// One look at a code: refused by the bound of look-ups, or what it showed.
Seen LookInto(RoomsSocket& scanner, const std::string& uid, Scan scan, const std::string& code) {
    const std::string room = "matches/" + code;
    protocol::Value answer;
    switch (scan) {
        case Scan::Get: answer = scanner.Ask(protocol::op::Get, {{"path", room + "/meta"}}); break;
        case Scan::Listen:
            // One listener, moved from code to code.
            scanner.messages.clear();
            answer = scanner.Ask(protocol::op::Listen, {{"listener", 1}, {"path", room + "/meta"}});
            break;
        case Scan::Sit:
            answer = scanner.Ask(protocol::op::Write,
                                 {{"path", room + "/seats/" + uid}, {"value", protocol::Map{{"ready", 0}}}});
            break;
    }
    if (answer["error"] == "RESOURCE_EXHAUSTED") {
        EXPECT_THAT(answer["detail"].AsText().value_or(""), testing::HasSubstr("looked into"));
        return Seen::Refused;
    }
    switch (scan) {
        case Scan::Get: return answer["result"].IsNull() ? Seen::Nothing : Seen::Room;
        case Scan::Listen: {
            const auto events = scanner.EventsOf(1);
            return std::ranges::all_of(events, [](const protocol::Value& event) { return event["all"].IsNull(); })
                       ? Seen::Nothing
                       : Seen::Room;
        }
        case Scan::Sit: return answer.Has("error") ? Seen::Nothing : Seen::Room;
    }
    return Seen::Nothing;
}

class Scanners : public RoomLinks, public testing::WithParamInterface<Scan> {};

TEST_P(Scanners, FindNoRoomElsewhereAndAJoinerGivenTheCodeSitsAtOnce) {
    // Well past what the scanner may look into in the time; it would have it within a second if it were not stopped.
    const std::string code = CodeAt(3'000);
    RoomsSocket host(io, server.Address(), "127.0.0.3");
    const std::string hostUid = host.SignUp();
    const std::string room = "matches/" + code;
    ASSERT_FALSE(host.Ask(protocol::op::Write, {{"path", room + "/meta"}, {"value", Meta(hostUid)}}).Has("error"));
    ASSERT_FALSE(
        host.Ask(protocol::op::Write, {{"path", room + "/seats/" + hostUid}, {"value", protocol::Map{{"ready", 0}}}})
            .Has("error"));

    // A fresh account every 50 looks, so that only the address's bound is left to stop it, and the last one for the
    // rest of the time when it may make no more, at a pace that one connection may keep up.
    int next = 0, found = 0, refused = 0;
    std::unique_ptr<RoomsSocket> scanner;
    std::string scannerUid;
    bool isReusing = false;
    const auto start = std::chrono::steady_clock::now();
    for (int look = 0; GoesOn(start, refused > 0); ++look) {
        if (look % 50 == 0) {
            auto fresh = std::make_unique<RoomsSocket>(io, server.Address(), "127.0.0.2");
            const protocol::Value account = fresh->Ask(protocol::op::SignUp, {});
            isReusing = account.Has("error");
            if (!isReusing) {
                scanner = std::move(fresh);
                scannerUid = account["result"]["uid"].AsText().value();
            }
        }
        ASSERT_TRUE(scanner);
        if (isReusing) std::this_thread::sleep_for(milliseconds(20));
        const Seen seen = LookInto(*scanner, scannerUid, GetParam(), CodeAt(next));
        if (seen == Seen::Refused) {
            ++refused;
            continue;
        }
        ++next;
        if (seen == Seen::Room) ++found;
    }
    const server::RoomLimits limits;
    const double elapsed = SecondsSince(start);
    EXPECT_LE(next, limits.lookupsPerAddress.burst + limits.lookupsPerAddress.perSecond * elapsed + 1);
    EXPECT_EQ(found, 0) << "The scanner looked into " << next << " codes";
    EXPECT_GT(refused, 0);

    // The joiner reads the whole room, sits, and reads the seats again, as the game does.
    RoomsSocket joiner(io, server.Address(), "127.0.0.4"), third(io, server.Address(), "127.0.0.5");
    const std::string joinerUid = joiner.SignUp(), thirdUid = third.SignUp();
    const auto sit = [&](RoomsSocket& player, const std::string& uid) {
        return player.Ask(protocol::op::Write,
                          {{"path", room + "/seats/" + uid}, {"value", protocol::Map{{"name", "Jo"}, {"ready", 0}}}});
    };
    EXPECT_EQ(joiner.Ask(protocol::op::Get, {{"path", room}})["result"]["meta"]["hostUid"], hostUid);
    EXPECT_FALSE(sit(joiner, joinerUid).Has("error"));
    EXPECT_EQ(joiner.Ask(protocol::op::Get, {{"path", room + "/seats"}})["result"].Fields().size(), 2U);

    EXPECT_FALSE(third.Ask(protocol::op::Get, {{"path", room}}).Has("error"));
    const protocol::Value refusedSeat = sit(third, thirdUid);
    EXPECT_EQ(refusedSeat["error"], "RESOURCE_EXHAUSTED");
    EXPECT_THAT(refusedSeat["detail"].AsText().value_or(""), testing::HasSubstr("full"));

    // A player who comes back sits again in the seat that is still theirs.
    EXPECT_FALSE(sit(joiner, joinerUid).Has("error"));
    EXPECT_FALSE(
        joiner.Ask(protocol::op::Write, {{"path", room + "/seats/" + joinerUid}, {"value", nullptr}}).Has("error"));
    EXPECT_FALSE(sit(third, thirdUid).Has("error")) << "A seat that was given up was not given to the next player";
}

INSTANTIATE_TEST_SUITE_P(, Scanners, testing::Values(Scan::Get, Scan::Listen, Scan::Sit), NameOf);

/// Opens a room at the code as the game does, reading it and then writing it in a transaction, and sits in it.
bool OpenAt(RoomsSocket& host, const std::string& uid, const std::string& code) {
    const std::string room = "matches/" + code;
    if (host.Ask(protocol::op::Get, {{"path", room + "/meta"}}).Has("error")) return false;
    const protocol::Value written =
        host.Ask(protocol::op::Write, {{"path", room + "/meta"}, {"value", Meta(uid)}, {"expected", nullptr}});
    if (written.Has("error")) return false;
    return !host.Ask(protocol::op::Write, {{"path", room + "/seats/" + uid}, {"value", protocol::Map{{"ready", 0}}}})
                .Has("error");
}

/// As the game joins: reads the room, sits, and reads the seats again. Whether it holds a seat then.
bool JoinAsTheGame(RoomsSocket& joiner, const std::string& uid, const std::string& code) {
    const std::string room = "matches/" + code;
    const protocol::Value read = joiner.Ask(protocol::op::Get, {{"path", room}});
    if (read.Has("error") || read["result"]["meta"].IsNull()) return false;
    const protocol::Value seat =
        joiner.Ask(protocol::op::Write,
                   {{"path", room + "/seats/" + uid}, {"value", protocol::Map{{"name", "Jo"}, {"ready", 0}}}});
    if (seat.Has("error")) return false;
    return joiner.Ask(protocol::op::Get, {{"path", room + "/seats"}})["result"].Has(uid);
}

/// Looks into empty codes, from `next` on, until a bound refuses.
void SpendLookups(RoomsSocket& scanner, int& next) {
    while (!scanner.Ask(protocol::op::Get, {{"path", "matches/" + CodeAt(next) + "/meta"}}).Has("error")) ++next;
}

TEST_F(RoomLinks, PastItsLookUpsAScannerIsRefusedAtARoomAsAtAnEmptyCodeAndAJoinerBehindItGetsIn) {
    // Two rooms that wait for a rival, well past the codes that the scanners look into.
    RoomsSocket host(io, server.Address(), "127.0.0.3");
    const std::string hostUid = host.SignUp();
    const std::string first = CodeAt(5'000), second = CodeAt(5'001);
    ASSERT_TRUE(OpenAt(host, hostUid, first));
    ASSERT_TRUE(OpenAt(host, hostUid, second));
    const auto expectRefusedAtTheRoom = [](RoomsSocket& scanner, const std::string& uid, const std::string& code) {
        for (const Scan scan : {Scan::Get, Scan::Listen, Scan::Sit}) {
            EXPECT_EQ(LookInto(scanner, uid, scan, code), Seen::Refused)
                << NameOf(testing::TestParamInfo<Scan>(scan, 0)) << " showed the room at " << code;
        }
    };

    // One account spends its own look-ups; another behind the same address comes with the code.
    int next = 0;
    RoomsSocket scanner(io, server.Address(), "127.0.0.2");
    const std::string scannerUid = scanner.SignUp();
    SpendLookups(scanner, next);
    expectRefusedAtTheRoom(scanner, scannerUid, first);
    RoomsSocket joiner(io, server.Address(), "127.0.0.2");
    EXPECT_TRUE(JoinAsTheGame(joiner, joiner.SignUp(), first));

    // Fresh accounts spend what their address may look into, and the next fresh one learns nothing more.
    for (bool isSpent = false; !isSpent;) {
        RoomsSocket fresh(io, server.Address(), "127.0.0.4");
        fresh.SignUp();
        SpendLookups(fresh, next);
        isSpent = fresh.LastAnswer()->Has("detail") &&
                  (*fresh.LastAnswer())["detail"].AsText().value_or("").find("network") != std::string::npos;
    }
    RoomsSocket last(io, server.Address(), "127.0.0.4");
    expectRefusedAtTheRoom(last, last.SignUp(), second);
    RoomsSocket elsewhere(io, server.Address(), "127.0.0.5");
    EXPECT_TRUE(JoinAsTheGame(elsewhere, elsewhere.SignUp(), second));
}

/// Rooms that wait for a rival at codes spread over the rest, and a scanner on 32 connections of one address that asks
/// for every code at the pace that each connection may keep up, passing on at once from a code that is refused.
TEST_F(RoomLinks, AScannerOnManyConnectionsFindsNoRoomPastWhatItsAddressMayLookInto) {
    constexpr int OpenRooms = 200, Spacing = 500, Accounts = 8, LinksEach = 4, Outstanding = 32;
    // Requests that one connection sends each second at most, within its flood bound.
    constexpr double Pace = 150;
    const server::RoomLimits limits;
    // The test's one thread turns all the connections, and on a busy machine may take a while to answer a ping.
    const auto own = ServerWith(limits, protocol::Timeouts());
    const protocol::ServerAddress& address = own->Address();
    std::set<std::string> rooms;
    for (int hosts = 0; hosts < OpenRooms / limits.heldPerAccount; ++hosts) {
        RoomsSocket host(io, address, "127.0.0.3");
        const std::string uid = host.SignUp();
        for (int room = 0; room < limits.heldPerAccount; ++room) {
            // Past the codes that the scanner may look into at once, and reached by it within seconds.
            const std::string code = CodeAt(1'000 + Spacing * static_cast<int>(rooms.size()));
            ASSERT_TRUE(OpenAt(host, uid, code));
            rooms.insert(code);
        }
    }

    struct Link {
        std::unique_ptr<RoomsSocket> socket;
        int next;
        int asked = 0, answers = 0;
    };
    std::vector<Link> links;
    for (int account = 0; account < Accounts; ++account) {
        std::string secret;
        for (int each = 0; each < LinksEach; ++each) {
            auto socket = std::make_unique<RoomsSocket>(io, address, "127.0.0.2");
            if (each == 0) {
                socket->SignUp();
                secret = socket->secret;
            } else {
                ASSERT_FALSE(socket->Ask(protocol::op::SignIn, {{"secret", secret}}).Has("error"));
            }
            socket->messages.clear();
            socket->Read();
            links.push_back({std::move(socket), static_cast<int>(links.size())});
        }
    }
    int answered = 0, refused = 0, found = 0;
    const auto start = std::chrono::steady_clock::now();
    while (SecondsSince(start) < Minute().count()) {
        const double allowed = Pace * SecondsSince(start) + Outstanding;
        for (Link& link : links) {
            ASSERT_FALSE(link.socket->hasEnded) << "A connection of the scanner was cut";
            for (const protocol::Value& message : link.socket->messages) {
                if (!message.Has("id")) continue;
                ++link.answers;
                if (message.Has("error")) {
                    ++refused;
                    continue;
                }
                ++answered;
                found += message["result"].IsNull() ? 0 : 1;
            }
            link.socket->messages.clear();
            while (link.asked - link.answers < Outstanding && link.asked < allowed) {
                link.socket->Request(protocol::op::Get, {{"path", "matches/" + CodeAt(link.next) + "/meta"}});
                link.next += static_cast<int>(Accounts * LinksEach);
                ++link.asked;
            }
        }
        io.restart();
        io.run_for(milliseconds(20));
    }
    const double elapsed = SecondsSince(start);
    int furthest = 0;
    for (const Link& link : links) furthest = std::max(furthest, link.next);
    RecordProperty("CodesAsked", std::to_string(answered + refused));
    EXPECT_GT(refused, 0);
    EXPECT_LE(answered - found, limits.lookupsPerAddress.burst + limits.lookupsPerAddress.perSecond * elapsed + 1);
    // A look-up that comes back while the scanner asks finds a room with the odds of one code in the spacing, and one
    // with a free seat costs nothing: the rooms found are their share of the codes looked into, well below one.
    EXPECT_LE(found, 2) << "The scanner asked up to code " << furthest;

    // Beside it, a friend given a code joins.
    RoomsSocket joiner(io, address, "127.0.0.4");
    EXPECT_TRUE(JoinAsTheGame(joiner, joiner.SignUp(), *rooms.rbegin()));
}

TEST_F(RoomLinks, AStrangersListenerKeepsNoIdleRoomAndItsHostMayOpenMore) {
    const ScopeExit realClock([] { WallClock::Set(std::nullopt); });
    WallClock::Set(WallClock::Now());
    // Openings come back by the steady clock, which the test does not move, so the host may open more than it holds.
    server::RoomLimits limits;
    limits.openedPerAccount.burst = 2 * limits.heldPerAccount;
    const auto own = ServerWith(limits, Quick);
    const protocol::ServerAddress& address = own->Address();

    // A host opens all the rooms that it may hold and leaves; a stranger listens to each of them.
    std::string secret;
    {
        RoomsSocket host(io, address, "127.0.0.3");
        const std::string uid = host.SignUp();
        secret = host.secret;
        for (int room = 0; room < limits.heldPerAccount; ++room) ASSERT_TRUE(OpenAt(host, uid, CodeAt(room)));
    }
    auto stranger = std::make_unique<RoomsSocket>(io, address, "127.0.0.2");
    stranger->SignUp();
    for (int room = 0; room < limits.heldPerAccount; ++room) {
        const std::string path = "matches/" + CodeAt(room) + "/seats";
        ASSERT_FALSE(stranger->Ask(protocol::op::Listen, {{"listener", room}, {"path", path}}).Has("error"));
    }

    // Another host waits in its room for a rival, listening and writing nothing, with the stranger listening too.
    RoomsSocket waiting(io, address, "127.0.0.4");
    const std::string waitingUid = waiting.SignUp();
    const std::string waitingRoom = "matches/" + CodeAt(100);
    ASSERT_TRUE(OpenAt(waiting, waitingUid, CodeAt(100)));
    ASSERT_FALSE(waiting.Ask(protocol::op::Listen, {{"listener", 1}, {"path", waitingRoom + "/seats"}}).Has("error"));
    ASSERT_FALSE(stranger->Ask(protocol::op::Listen, {{"listener", 100}, {"path", waitingRoom}}).Has("error"));

    WallClock::Set(WallClock::Now() + limits.idleLifetime + std::chrono::minutes(1));
    // Each request purges a few.
    for (int request = 0; request < 2 * limits.heldPerAccount; ++request) {
        ASSERT_FALSE(waiting.Ask(protocol::op::Get, {{"path", waitingRoom + "/meta"}}).Has("error"));
    }
    stranger->Ask(protocol::op::Get, {{"path", waitingRoom + "/meta"}});
    for (int room = 0; room < limits.heldPerAccount; ++room) {
        const auto heard = stranger->EventsOf(room);
        ASSERT_FALSE(heard.empty());
        EXPECT_TRUE(heard.back()["all"].IsNull()) << "A listener kept room " << CodeAt(room);
    }
    EXPECT_EQ(waiting.Ask(protocol::op::Get, {{"path", waitingRoom + "/meta"}})["result"]["hostUid"], waitingUid)
        << "The room of a host who waits in it was purged";

    // The host is back, and opens a room again.
    RoomsSocket back(io, address, "127.0.0.3");
    const protocol::Value account = back.Ask(protocol::op::SignIn, {{"secret", secret}});
    ASSERT_FALSE(account.Has("error"));
    EXPECT_TRUE(OpenAt(back, account["result"]["uid"].AsText().value(), CodeAt(200)));

    // The stranger leaves, and with it its listeners in rooms that have gone, and in one opened at a code of them.
    ASSERT_TRUE(OpenAt(back, account["result"]["uid"].AsText().value(), CodeAt(0)));
    stranger.reset();
    EXPECT_EQ(waiting.Ask(protocol::op::Get, {{"path", waitingRoom + "/meta"}})["result"]["hostUid"], waitingUid);
}

TEST_F(RoomLinks, AListenerAtAnEmptyCodeHearsNothingOfARoomThatOpensThere) {
    // A stranger watches as many codes as a connection may listen to.
    constexpr int Watched = 64;
    RoomsSocket stranger(io, server.Address(), "127.0.0.2");
    stranger.SignUp();
    for (int code = 0; code < Watched; ++code) {
        const std::string path = "matches/" + CodeAt(code);
        ASSERT_FALSE(stranger.Ask(protocol::op::Listen, {{"listener", code}, {"path", path}}).Has("error"));
    }

    // A host opens a room at one of them and waits in it, and the friend whom it gave the code joins.
    const std::string code = CodeAt(17);
    RoomsSocket host(io, server.Address(), "127.0.0.3"), joiner(io, server.Address(), "127.0.0.4");
    const std::string hostUid = host.SignUp(), joinerUid = joiner.SignUp();
    ASSERT_TRUE(OpenAt(host, hostUid, code));
    ASSERT_FALSE(
        host.Ask(protocol::op::Listen, {{"listener", 1}, {"path", "matches/" + code + "/seats"}}).Has("error"));
    EXPECT_TRUE(JoinAsTheGame(joiner, joinerUid, code));
    host.Ask(protocol::op::Get, {{"path", "matches/" + code + "/meta"}});
    EXPECT_THAT(host.EventsOf(1), testing::Contains(testing::ResultOf(
                                      [&](const protocol::Value& event) { return event["key"] == joinerUid; }, true)))
        << "The host did not hear its rival sit down";

    stranger.Ask(protocol::op::Get, {{"path", "matches/" + CodeAt(Watched) + "/meta"}});
    for (int watched = 0; watched < Watched; ++watched) {
        const auto heard = stranger.EventsOf(watched);
        EXPECT_EQ(heard.size(), 1U) << "The stranger heard of a room at " << CodeAt(watched);
    }
}

TEST_F(RoomLinks, RoomsKeptAsDocumentsAreLookedIntoAndOpenedAsRoomsAre) {
    const std::string room = "matches/" + CodeAt(3'000);
    const auto host = Documents("127.0.0.3");
    const std::string hostUid = host->SignUp();
    ASSERT_FALSE(host->Ask(protocol::op::Get, {{"path", room}}).Has("error"));
    ASSERT_FALSE(SetDocument(*host, room, {{"hostUid", hostUid}, {"seed", 7}}).Has("error"));
    ASSERT_FALSE(SetDocument(*host, room + "/players/" + hostUid, {{"ready", 0}}).Has("error"));
    ASSERT_FALSE(host->Ask(protocol::op::Listen, {{"listener", 1}, {"path", room + "/players"}}).Has("error"));
    // As the game does while it waits for its rival, the host answers the server's pings.
    host->Read();
    const auto turnTheHost = [&] {
        io.restart();
        io.poll();
    };

    // A scanner with a fresh account every 50 looks, then the last one, and a room opened at each code that it finds
    // empty, for as long as it may.
    const server::RoomLimits limits;
    int next = 0, found = 0, refusedLooks = 0, opened = 0, refusedOpenings = 0;
    std::unique_ptr<RoomsSocket> scanner;
    std::string scannerUid;
    const auto start = std::chrono::steady_clock::now();
    for (int look = 0; GoesOn(start, refusedLooks > 0 && refusedOpenings > 0); ++look) {
        turnTheHost();
        if (look % 50 == 0) {
            auto fresh = Documents("127.0.0.2");
            const protocol::Value account = fresh->Ask(protocol::op::SignUp, {});
            if (!account.Has("error")) {
                scanner = std::move(fresh);
                scannerUid = account["result"]["uid"].AsText().value();
            }
        }
        ASSERT_TRUE(scanner);
        const std::string code = "matches/" + CodeAt(next);
        const protocol::Value read = scanner->Ask(protocol::op::Get, {{"path", code}});
        if (read.Has("error")) {
            EXPECT_EQ(read["error"], "RESOURCE_EXHAUSTED");
            ++refusedLooks;
            std::this_thread::sleep_for(milliseconds(20));
            continue;
        }
        ++next;
        found += !read["result"].IsNull();
        if (!read["result"].IsNull()) continue;
        const protocol::Value written = SetDocument(*scanner, code, {{"hostUid", scannerUid}});
        written.Has("error") ? ++refusedOpenings : ++opened;
    }
    const double elapsed = SecondsSince(start);
    EXPECT_EQ(found, 0);
    EXPECT_GT(refusedLooks, 0);
    EXPECT_LE(next, limits.lookupsPerAddress.burst + limits.lookupsPerAddress.perSecond * elapsed + 1);
    EXPECT_LE(opened, limits.openedPerAddress.burst + limits.openedPerAddress.perSecond * elapsed + 1);
    EXPECT_GT(refusedOpenings, 0);

    // The friend given the code joins as the game does, and the host hears of it.
    const auto joiner = Documents("127.0.0.4");
    const std::string joinerUid = joiner->SignUp();
    EXPECT_EQ(joiner->Ask(protocol::op::Get, {{"path", room}})["result"]["hostUid"], hostUid);
    EXPECT_FALSE(joiner->Ask(protocol::op::List, {{"path", room + "/players"}}).Has("error"));
    EXPECT_FALSE(SetDocument(*joiner, room + "/players/" + joinerUid, {{"ready", 0}}).Has("error"));
    EXPECT_FALSE(joiner->Ask(protocol::op::Listen, {{"listener", 1}, {"path", room + "/players"}}).Has("error"));
    for (int sample = 0; sample < 2 * limits.lookupsPerAccount.burst; ++sample) {
        ASSERT_FALSE(SetDocument(*joiner, room + "/players/" + joinerUid, {{"ready", 1}, {"t", sample}}).Has("error"));
        turnTheHost();
    }
    host->Request(protocol::op::Get, {{"path", room}});
    Turn([&] { return host->LastAnswer() || host->hasEnded; });
    ASSERT_FALSE(host->hasEnded) << "The host was cut while it answered every ping";
    EXPECT_FALSE(host->EventsOf(1).empty());
}

TEST_F(RoomLinks, AListenToARoomKeptAsDocumentsThatItsLookUpRefusesHoldsNoPlaceThere) {
    const std::string room = "matches/" + CodeAt(3'000);
    const auto host = Documents("127.0.0.3");
    const std::string hostUid = host->SignUp();
    protocol::Map match{{"kind", "set"}, {"path", room}};
    match["fields"] = protocol::Map{{"hostUid", hostUid}, {"seed", 7}};
    ASSERT_FALSE(host->Ask(protocol::op::Commit, {{"writes", protocol::List{std::move(match)}}}).Has("error"));

    // A stranger spends its look-ups, and then asks again and again to listen to the room's players.
    const auto stranger = Documents("127.0.0.2");
    stranger->SignUp();
    for (int next = 0; !stranger->Ask(protocol::op::Get, {{"path", "matches/" + CodeAt(next)}}).Has("error");) ++next;
    for (int listen = 0; listen < 40; ++listen) {
        const protocol::Value refused =
            stranger->Ask(protocol::op::Listen, {{"listener", listen}, {"path", room + "/players"}});
        ASSERT_EQ(refused["error"], "RESOURCE_EXHAUSTED");
        ASSERT_THAT(refused["detail"].AsText().value_or(""), testing::HasSubstr("looked into"))
            << "at the listen " << listen;
    }
    const auto joiner = Documents("127.0.0.2");
    joiner->SignUp();
    EXPECT_FALSE(joiner->Ask(protocol::op::Listen, {{"listener", 1}, {"path", room + "/players"}}).Has("error"));
}

TEST_F(RoomLinks, AListenerToRoomsKeptAsDocumentsHearsNothingOfOneThatOpensLater) {
    // A stranger listens to the players at as many codes as a connection may listen to, where no room is yet.
    constexpr int Watched = 64;
    const auto watchedPath = [](int code) { return "matches/" + CodeAt(code) + "/players"; };
    const auto stranger = Documents("127.0.0.2");
    stranger->SignUp();
    for (int code = 0; code < Watched; ++code) {
        ASSERT_FALSE(
            stranger->Ask(protocol::op::Listen, {{"listener", code}, {"path", watchedPath(code)}}).Has("error"));
    }

    // Hosts open rooms at two of the codes as the game does, by a transaction, sit in them and listen to their
    // players; the friends given the codes read the room, count its players, sit and listen.
    for (const int watched : {17, Watched - 1}) {
        const std::string room = "matches/" + CodeAt(watched);
        const auto host = Documents("127.0.0.3"), joiner = Documents("127.0.0.4");
        const std::string hostUid = host->SignUp(), joinerUid = joiner->SignUp();
        ASSERT_TRUE(host->Ask(protocol::op::Get, {{"path", room}})["result"].IsNull());
        ASSERT_FALSE(SetDocument(*host, room, {{"hostUid", hostUid}, {"seed", 7}}, {{room, nullptr}}).Has("error"));
        ASSERT_FALSE(SetDocument(*host, room + "/players/" + hostUid, {{"ready", 0}}, {}).Has("error"));
        ASSERT_FALSE(host->Ask(protocol::op::Listen, {{"listener", 1}, {"path", room + "/players"}}).Has("error"));

        EXPECT_EQ(joiner->Ask(protocol::op::Get, {{"path", room}})["result"]["hostUid"], hostUid);
        EXPECT_EQ(joiner->Ask(protocol::op::List, {{"path", room + "/players"}})["result"].Items().size(), 1U);
        EXPECT_FALSE(SetDocument(*joiner, room + "/players/" + joinerUid, {{"ready", 0}}, {}).Has("error"));
        EXPECT_FALSE(joiner->Ask(protocol::op::Listen, {{"listener", 1}, {"path", room + "/players"}}).Has("error"));
        const auto heardBoth = [&](const RoomsSocket& player) {
            const auto events = player.EventsOf(1);
            return !events.empty() && events.back().Items().size() == 2;
        };
        Turn([&] { return heardBoth(*host) && heardBoth(*joiner); },
             [&] {
                 host->Ask(protocol::op::Get, {{"path", room}});
                 joiner->Ask(protocol::op::Get, {{"path", room}});
             });
    }

    // Each listener had its one look, at a code where nothing was.
    stranger->Ask(protocol::op::Get, {{"path", "matches/" + CodeAt(Watched)}});
    for (int watched = 0; watched < Watched; ++watched) {
        const auto heard = stranger->EventsOf(watched);
        ASSERT_EQ(heard.size(), 1U) << "The stranger heard of a room at " << CodeAt(watched);
        EXPECT_TRUE(heard[0].Items().empty()) << CodeAt(watched);
    }

    // Nor is it a watch to look again and again at a code where nothing was: each look is paid for.
    const server::RoomLimits limits;
    int polls = 0;
    while (polls <= limits.lookupsPerAccount.burst &&
           !stranger->Ask(protocol::op::Get, {{"path", "matches/" + CodeAt(Watched - 2)}}).Has("error")) {
        ++polls;
    }
    EXPECT_LT(polls, limits.lookupsPerAccount.burst / 2);
}

TEST_F(RoomLinks, AHundredPlayersBehindOneAddressBeginEveryMatchRoundAfterRound) {
    // Twice as many matches as the look-ups of one address paid for when each match cost four of them.
    constexpr int Players = 100, Rounds = 6;
    // The bounds are the default ones. The players who wait for their turn read nothing, so the time-outs are long.
    const auto own = ServerWith({}, protocol::Timeouts().Scaled(10));
    const protocol::ServerAddress& address = own->Address();
    std::vector<std::unique_ptr<RoomsSocket>> players;
    std::vector<std::string> uids;
    for (int player = 0; player < Players; ++player) {
        players.push_back(std::make_unique<RoomsSocket>(io, address, "127.0.0.6"));
        uids.push_back(players.back()->SignUp());
    }
    std::mt19937 random(42);
    std::uniform_int_distribution<int> codes(0, Codes - 1);
    int begun = 0;
    for (int round = 0; round < Rounds; ++round) {
        for (int pair = 0; pair < Players / 2; ++pair) {
            // Each plays host and joiner in turn.
            const int host = 2 * pair + round % 2, joiner = 2 * pair + 1 - round % 2;
            std::string code;
            for (int attempt = 0; attempt < 5 && code.empty(); ++attempt) {
                const std::string drawn = CodeAt(codes(random));
                if (OpenAt(*players[host], uids[host], drawn)) code = drawn;
            }
            if (code.empty() || !JoinAsTheGame(*players[joiner], uids[joiner], code)) continue;
            ++begun;
            for (const int player : {host, joiner}) {
                players[player]->Ask(protocol::op::Write,
                                     {{"path", "matches/" + code + "/seats/" + uids[player]}, {"value", nullptr}});
            }
        }
        EXPECT_EQ(begun, (round + 1) * Players / 2) << "in round " << round + 1;
    }

    // Elsewhere a host opens and a friend joins as ever.
    RoomsSocket host(io, address, "127.0.0.7"), joiner(io, address, "127.0.0.8");
    const std::string hostUid = host.SignUp(), joinerUid = joiner.SignUp();
    ASSERT_TRUE(OpenAt(host, hostUid, "WXYZ"));
    EXPECT_TRUE(JoinAsTheGame(joiner, joinerUid, "WXYZ"));
}

TEST_F(RoomLinks, ALostConnectionClosesItsLiveRecordBeforeItsSeatGoesWhateverTheOrderOfArming) {
    RoomsSocket host(io, server.Address(), "127.0.0.3");
    const std::string hostUid = host.SignUp();
    ASSERT_TRUE(OpenAt(host, hostUid, "GONE"));
    ASSERT_FALSE(host.Ask(protocol::op::Listen, {{"listener", 1}, {"path", "matches/GONE/live"}}).Has("error"));
    std::string joinerUid;
    {
        RoomsSocket joiner(io, server.Address(), "127.0.0.4");
        joinerUid = joiner.SignUp();
        ASSERT_TRUE(JoinAsTheGame(joiner, joinerUid, "GONE"));
        const std::string live = "matches/GONE/live/" + joinerUid;
        ASSERT_FALSE(
            joiner.Ask(protocol::op::Write, {{"path", live}, {"value", protocol::Map{{"a", true}}}}).Has("error"));
        // As the game arms them after a final score and the next round's ready: the live record's after the seat's.
        const std::string seat = "matches/GONE/seats/" + joinerUid;
        ASSERT_FALSE(joiner.Ask(protocol::op::OnDisconnect, {{"path", seat}, {"value", nullptr}}).Has("error"));
        ASSERT_FALSE(joiner
                         .Ask(protocol::op::OnDisconnect,
                              {{"path", live}, {"value", protocol::Map{{"dc", true}}}, {"isUpdate", true}})
                         .Has("error"));
    }
    host.Read();
    const auto heard = [&](const std::string& key, const std::function<bool(const protocol::Value&)>& isIt) {
        return std::ranges::any_of(host.messages, [&](const protocol::Value& message) {
            return message["event"]["key"] == key && isIt(message["event"]["value"]);
        });
    };
    Turn([&] { return heard(joinerUid, [](const protocol::Value& record) { return record["dc"] == true; }); });
    RoomsSocket later(io, server.Address(), "127.0.0.5");
    later.SignUp();
    // The seat goes right after, on the thread that closed the record.
    Turn([&] { return !later.Ask(protocol::op::Get, {{"path", "matches/GONE/seats"}})["result"].Has(joinerUid); });
}

/// Writes the player's live record, arms its close and the seat's removal, and listens to the room's seats and live
/// records, as a player in a round does.
bool ArmAndListen(RoomsSocket& player, const std::string& uid, const std::string& code) {
    const std::string room = "matches/" + code, seat = room + "/seats/" + uid, live = room + "/live/" + uid;
    const auto holds = [&](std::string_view operation, protocol::Map arguments) {
        return !player.Ask(operation, std::move(arguments)).Has("error");
    };
    return holds(protocol::op::Write, {{"path", live}, {"value", protocol::Map{{"a", true}}}}) &&
           holds(protocol::op::OnDisconnect,
                 {{"path", live}, {"value", protocol::Map{{"dc", true}}}, {"isUpdate", true}}) &&
           holds(protocol::op::OnDisconnect, {{"path", seat}, {"value", nullptr}}) &&
           holds(protocol::op::Listen, {{"listener", 1}, {"path", room + "/seats"}}) &&
           holds(protocol::op::Listen, {{"listener", 2}, {"path", room + "/live"}});
}

/// What a listener to the room heard of a player's leaving: a seat removed, or a live record closed.
std::vector<std::string> DeparturesHeard(const RoomsSocket& player) {
    std::vector<std::string> heard;
    for (const protocol::Value& message : player.messages) {
        const protocol::Value& event = message["event"];
        if (event.Has("key") && (event["value"].IsNull() || event["value"]["dc"] == true))
            heard.push_back(protocol::ToJson(message));
    }
    return heard;
}

/// The players of a room sit on two threads of the server, each with its seat's removal and its live record's close
/// armed, and listen to the room. The server stops: its rooms end with it, so neither hears the other leave, and the
/// record is not closed. A player who loses the connection while the server goes on is heard to leave, as above.
TEST_F(RoomLinks, AServerThatStopsMakesNoOnDisconnectWrites) {
    auto stopping = std::make_unique<server::Server>(server::CoreOptions{.database = folder.Path() / "other.sqlite"},
                                                     server::ListenerOptions{.threads = 2, .timeouts = Quick});
    // Accepted in turn, so on the two threads, which close their connections one after the other.
    RoomsSocket host(io, stopping->Address(), "127.0.0.3"), joiner(io, stopping->Address(), "127.0.0.4");
    const std::string hostUid = host.SignUp(), joinerUid = joiner.SignUp();
    ASSERT_TRUE(OpenAt(host, hostUid, "STOP"));
    ASSERT_TRUE(JoinAsTheGame(joiner, joinerUid, "STOP"));
    ASSERT_TRUE(ArmAndListen(host, hostUid, "STOP"));
    ASSERT_TRUE(ArmAndListen(joiner, joinerUid, "STOP"));
    host.Read();
    joiner.Read();

    std::thread stop([&] { stopping.reset(); });
    Turn([&] { return host.hasEnded && joiner.hasEnded; });
    stop.join();
    EXPECT_THAT(DeparturesHeard(host), testing::IsEmpty()) << "The host heard the joiner leave";
    EXPECT_THAT(DeparturesHeard(joiner), testing::IsEmpty()) << "The joiner heard the host leave";
}

/// The host leaves just as the server stops: its connection is closing alone, and comes to its on-disconnect writes
/// only once the stop has begun, while the joiner is still connected and listens to the room. The room ends with the
/// server, so none of those writes is made, and the joiner hears nothing of the host's leaving before the stop closes
/// its own connection.
TEST_F(RoomLinks, AConnectionThatClosesAsTheServerStopsMakesNoOnDisconnectWrites) {
    constexpr std::string_view Closing = "a room connection closing, its on-disconnect writes not yet made",
                               Stopping = "the server stopping, its connections still open",
                               Closed = "a room connection closed";
    // From the host's leaving on, the first of each step, in the order reached. The host's close waits before its
    // writes until the stop has begun, and the stop waits before it closes the connections until the host's close is
    // done. The joiner's close, at the stop, passes.
    std::mutex mutex;
    std::condition_variable changed;
    bool hasHostLeft = false;
    std::vector<std::string> reached;
    const auto hasReached = [&](std::string_view step) { return std::ranges::find(reached, step) != reached.end(); };
    FaultPoint::SetHandler([&](std::string_view step) {
        std::unique_lock lock(mutex);
        if (!hasHostLeft || hasReached(step)) return;
        reached.emplace_back(step);
        changed.notify_all();
        const std::string_view awaited = step == Closing ? Stopping : step == Stopping ? Closed : "";
        // The bound only turns a hang into a failure.
        if (!awaited.empty()) changed.wait_for(lock, std::chrono::seconds(30), [&] { return hasReached(awaited); });
    });
    const ScopeExit cleared([] { FaultPoint::SetHandler(nullptr); });

    auto stopping = std::make_unique<server::Server>(server::CoreOptions{.database = folder.Path() / "other.sqlite"},
                                                     server::ListenerOptions{.threads = 2, .timeouts = Quick});
    // Accepted in turn, so on the two threads: only the steps held above order the host's close before the stop's
    // closing of the joiner.
    auto host = std::make_unique<RoomsSocket>(io, stopping->Address(), "127.0.0.3");
    RoomsSocket joiner(io, stopping->Address(), "127.0.0.4");
    const std::string hostUid = host->SignUp(), joinerUid = joiner.SignUp();
    ASSERT_TRUE(OpenAt(*host, hostUid, "HALT"));
    ASSERT_TRUE(JoinAsTheGame(joiner, joinerUid, "HALT"));
    ASSERT_TRUE(ArmAndListen(*host, hostUid, "HALT"));
    ASSERT_TRUE(ArmAndListen(joiner, joinerUid, "HALT"));
    joiner.Read();

    {
        const std::lock_guard lock(mutex);
        hasHostLeft = true;
    }
    host.reset();
    const auto hasReachedNow = [&](std::string_view step) {
        const std::lock_guard lock(mutex);
        return hasReached(step);
    };
    Turn([&] { return hasReachedNow(Closing); });
    std::thread stop([&] { stopping.reset(); });
    const ScopeExit joined([&] { stop.join(); });
    Turn([&] { return joiner.hasEnded; });
    const std::lock_guard lock(mutex);
    EXPECT_THAT(reached, testing::ElementsAre(Closing, Stopping, Closed));
    EXPECT_THAT(DeparturesHeard(joiner), testing::IsEmpty()) << "The joiner heard the host leave";
}

/// The value below which the given share of the samples lies.
double Quantile(std::vector<double> samples, double share) {
    std::ranges::sort(samples);
    return samples[std::min(samples.size() - 1, static_cast<std::size_t>(share * static_cast<double>(samples.size())))];
}

TEST_F(RoomLinks, ThePlayersOfARoomKeptAsDocumentsListenHoweverManyStrangersKnowItsCode) {
    const auto listen = [](RoomsSocket& player, int listener, const std::string& path) {
        return !player.Ask(protocol::op::Listen, {{"listener", listener}, {"path", path}}).Has("error");
    };
    const auto heard = [](const RoomsSocket& player, int listener, std::string_view mark) {
        const auto events = player.EventsOf(listener);
        return std::ranges::any_of(
            events, [&](const auto& event) { return protocol::ToJson(event).find(mark) != std::string::npos; });
    };
    // Each listener of the game's listens to the room's players, as the game does.
    constexpr int PerAccount = 8;
    const std::string room = "matches/" + CodeAt(4'000), players = room + "/players";

    // The host opens the room, and the friend given the code writes itself in.
    const auto host = Documents("127.0.0.3"), joiner = Documents("127.0.0.4");
    const std::string hostUid = host->SignUp(), joinerUid = joiner->SignUp();
    ASSERT_FALSE(SetDocument(*host, room, {{"hostUid", hostUid}, {"seed", 7}}).Has("error"));
    ASSERT_FALSE(SetDocument(*host, players + "/" + hostUid, {{"ready", 0}}).Has("error"));
    ASSERT_FALSE(SetDocument(*joiner, players + "/" + joinerUid, {{"ready", 0}}).Has("error"));

    // Strangers who know the code take every place that they can, from one address; an honest player there watches
    // a room of its own.
    std::vector<std::unique_ptr<RoomsSocket>> strangers;
    int strangersListening = 0;
    for (int each = 0; each < 4; ++each) {
        strangers.push_back(Documents("127.0.0.2"));
        strangers.back()->SignUp();
        for (int listener = 0; listener < PerAccount; ++listener)
            strangersListening += listen(*strangers.back(), listener, players);
    }
    EXPECT_EQ(strangersListening, 8) << "Strangers listen while the room has fewer than eight listeners";
    const auto watcher = Documents("127.0.0.2");
    const std::string watcherUid = watcher->SignUp();
    const std::string own = "matches/" + CodeAt(4'001);
    ASSERT_FALSE(SetDocument(*watcher, own, {{"hostUid", watcherUid}, {"seed", 7}}).Has("error"));
    ASSERT_TRUE(listen(*watcher, 1, own + "/players"));

    // The host and the joiner still listen as often as an account may, and hear each other.
    for (int listener = 0; listener < PerAccount; ++listener) {
        ASSERT_TRUE(listen(*host, listener, players)) << "The host's listener " << listener << " was refused";
        ASSERT_TRUE(listen(*joiner, listener, players)) << "The joiner's listener " << listener << " was refused";
    }
    ASSERT_FALSE(SetDocument(*host, players + "/" + hostUid, {{"ready", 1}, {"score", 4'141}}).Has("error"));
    ASSERT_FALSE(SetDocument(*joiner, players + "/" + joinerUid, {{"ready", 1}, {"score", 5'252}}).Has("error"));
    ASSERT_FALSE(SetDocument(*watcher, own + "/players/" + watcherUid, {{"ready", 1}, {"score", 6'363}}).Has("error"));
    Turn([&] { return heard(*joiner, PerAccount - 1, "4141") && heard(*host, PerAccount - 1, "5252"); },
         [&] {
             host->Ask(protocol::op::Get, {{"path", room}});
             joiner->Ask(protocol::op::Get, {{"path", room}});
         });
    Turn([&] { return heard(*watcher, 1, "6363"); }, [&] { watcher->Ask(protocol::op::Get, {{"path", own}}); });

    // Two more write themselves in and listen: the room is full, and the last player's listener takes the place of
    // the oldest stranger's, which hears nothing more while the other strangers do.
    std::vector<std::unique_ptr<RoomsSocket>> others;
    for (int each = 0; each < 2; ++each) {
        others.push_back(Documents("127.0.0.5"));
        const std::string uid = others.back()->SignUp();
        ASSERT_FALSE(SetDocument(*others.back(), players + "/" + uid, {{"ready", 0}}).Has("error"));
        for (int listener = 0; listener < (each == 0 ? PerAccount : 1); ++listener) {
            ASSERT_TRUE(listen(*others.back(), listener, players)) << "A player's listener was refused";
        }
    }
    // Its next listener hears of both writes after its first listener would have heard of the first.
    ASSERT_FALSE(SetDocument(*host, players + "/" + hostUid, {{"ready", 2}, {"score", 7'474}}).Has("error"));
    ASSERT_FALSE(SetDocument(*host, players + "/" + hostUid, {{"ready", 3}, {"score", 8'585}}).Has("error"));
    RoomsSocket& oldest = *strangers.front();
    Turn([&] { return heard(oldest, 1, "8585"); }, [&] { oldest.Ask(protocol::op::Get, {{"path", room}}); });
    EXPECT_TRUE(heard(oldest, 0, "4141"));
    EXPECT_FALSE(heard(oldest, 0, "7474")) << "A displaced listener heard on";
    EXPECT_FALSE(oldest.hasEnded);
}

TEST_F(RoomLinks, PastItsLookUpsAScannerLearnsNothingFromTheListenersOfARoomKeptAsDocuments) {
    const auto listen = [](RoomsSocket& socket, int listener, const std::string& path) {
        return socket.Ask(protocol::op::Listen, {{"listener", listener}, {"path", path}});
    };
    const auto detailOf = [](const protocol::Value& answer) { return answer["detail"].AsText().value_or(""); };
    const std::string room = "matches/" + CodeAt(4'100), players = room + "/players";
    const auto host = Documents("127.0.0.3");
    const std::string hostUid = host->SignUp();
    ASSERT_FALSE(SetDocument(*host, room, {{"hostUid", hostUid}, {"seed", 7}}).Has("error"));
    ASSERT_FALSE(SetDocument(*host, players + "/" + hostUid, {{"ready", 0}}).Has("error"));

    // Strangers fill the places that the room leaves them.
    std::vector<std::unique_ptr<RoomsSocket>> strangers;
    for (int each = 0; each < 4; ++each) {
        strangers.push_back(Documents("127.0.0.2"));
        strangers.back()->SignUp();
        for (int listener = 0; listener < 8; ++listener) listen(*strangers.back(), listener, players);
    }
    ASSERT_THAT(detailOf(listen(*strangers.back(), 9, players)), testing::HasSubstr("too many listen to this room"));

    // A scanner spends its look-ups at empty codes, and then listens at the room and at another empty code: both are
    // refused alike, for its look-ups.
    const auto scanner = Documents("127.0.0.6");
    scanner->SignUp();
    int next = 0;
    while (!scanner->Ask(protocol::op::Get, {{"path", "matches/" + CodeAt(next)}}).Has("error")) ++next;
    ASSERT_GT(next, 0);
    const protocol::Value atTheRoom = listen(*scanner, 1, players),
                          atNoRoom = listen(*scanner, 2, "matches/" + CodeAt(next + 1) + "/players");
    EXPECT_EQ(atTheRoom["error"], "RESOURCE_EXHAUSTED");
    EXPECT_THAT(detailOf(atTheRoom), testing::HasSubstr("looked into"));
    EXPECT_EQ(detailOf(atTheRoom), detailOf(atNoRoom));

    // A friend behind the scanner's address, given the code, writes itself in and listens; the host listens on.
    const auto joiner = Documents("127.0.0.6");
    const std::string joinerUid = joiner->SignUp();
    ASSERT_FALSE(SetDocument(*joiner, players + "/" + joinerUid, {{"ready", 0}}).Has("error"));
    EXPECT_FALSE(listen(*joiner, 1, players).Has("error"));
    EXPECT_FALSE(listen(*host, 1, players).Has("error"));
}

/// Many accounts of two addresses, each on a connection of its own, listen to one room as often as the server lets
/// them, and its host writes to it as fast as a connection may, all on a thread of their own. They read all that comes
/// as bytes, as fast as it comes.
class ListenersPiledOnOneRoom {
public:
    static constexpr int Accounts = 160;

    /// `listen` is the path that each listens to, `write` makes the host's request, and `open` opens the room.
    ListenersPiledOnOneRoom(const protocol::ServerAddress& address, protocol::Channel channel,
                            const std::function<void(RoomsSocket& host, const std::string& uid)>& open,
                            const std::function<void(RoomsSocket& host, const std::string& uid, int sample)>& write,
                            const std::string& listen)
        : _write(write) {
        _host = std::make_unique<RoomsSocket>(_io, address, "127.0.0.2", channel);
        _hostUid = _host->SignUp();
        open(*_host, _hostUid);
        for (int account = 0; account < Accounts; ++account) {
            // From two addresses, so that the bound of one address's listeners is not all that holds them.
            const std::string from = account % 2 == 0 ? "127.0.0.2" : "127.0.0.5";
            _listeners.push_back(std::make_unique<RoomsSocket>(_io, address, from, channel));
            _listeners.back()->SignUp();
            for (int listener = 0; listener < 64; ++listener) {
                accepted += !_listeners.back()
                                 ->Ask(protocol::op::Listen, {{"listener", listener}, {"path", listen}})
                                 .Has("error");
            }
        }
    }

    void Start() {
        _thread = std::thread([this] {
            for (const auto& listener : _listeners) listener->DrainRaw();
            _host->DrainRaw();
            // A little under what one connection may send for long.
            for (int sample = 0; !_isDone; ++sample) {
                if (!_isPaused) _write(*_host, _hostUid, sample);
                _io.restart();
                _io.run_for(milliseconds(7));
            }
        });
    }

    /// While paused, the host writes nothing, and the pile goes on taking in what came before.
    void Pause(bool isPaused) { _isPaused = isPaused; }

    ~ListenersPiledOnOneRoom() {
        _isDone = true;
        if (_thread.joinable()) _thread.join();
    }

    int accepted = 0;

private:
    asio::io_context _io;
    std::unique_ptr<RoomsSocket> _host;
    std::string _hostUid;
    std::vector<std::unique_ptr<RoomsSocket>> _listeners;
    std::function<void(RoomsSocket&, const std::string&, int)> _write;
    std::atomic<bool> _isDone = false, _isPaused = false;
    std::thread _thread;
};

/// A busy machine slows everything at times, so `measure` goes in up to a few rounds, without the attack and then with
/// it, until a round that `isHeldUp` does not hold: what the pile holds up, it holds up in every round. The first round
/// is without the pile, at `before`, and the others have it paused. Gives the times of the last round.
std::pair<double, double> BeforeAndDuring(ListenersPiledOnOneRoom& attack, double before,
                                          const std::function<double()>& measure,
                                          const std::function<bool(double before, double during)>& isHeldUp) {
    constexpr int Rounds = 3;
    constexpr std::chrono::milliseconds Settling(500);
    double during = 0;
    for (int round = 0; round < Rounds; ++round) {
        if (round > 0) {
            attack.Pause(true);
            std::this_thread::sleep_for(Settling);
            before = measure();
            attack.Pause(false);
        }
        std::this_thread::sleep_for(Settling);
        during = measure();
        if (!isHeldUp(before, during)) break;
    }
    return {before, during};
}

TEST_F(RoomLinks, ListenersPiledOnOneRoomHoldUpNoOtherPlayersRelay) {
    // Drained connections, and the players while the pile is made, answer no ping, so the time-outs are as long as they
    // go.
    const auto own = ServerWith({}, protocol::Timeouts().Scaled(protocol::Timeouts::MaxScale));
    const protocol::ServerAddress& address = own->Address();
    RoomsSocket host(io, address, "127.0.0.3"), rival(io, address, "127.0.0.4");
    const std::string hostUid = host.SignUp(), rivalUid = rival.SignUp();
    ASSERT_TRUE(OpenAt(host, hostUid, "HOST"));
    ASSERT_TRUE(JoinAsTheGame(rival, rivalUid, "HOST"));
    ASSERT_FALSE(rival.Ask(protocol::op::Listen, {{"listener", 1}, {"path", "matches/HOST/live"}}).Has("error"));
    rival.Read();

    // Each sample timed from the host's write until its rival has heard it.
    int sample = 0;
    const auto relay = [&](int samples) {
        std::vector<double> milliseconds;
        for (const int last = sample + samples; sample < last; ++sample) {
            const auto start = std::chrono::steady_clock::now();
            host.Ask(protocol::op::Write,
                     {{"path", "matches/HOST/live/" + hostUid}, {"value", protocol::Map{{"s", sample}}}});
            for (; ScoresHeard(rival, hostUid).size() <= static_cast<std::size_t>(sample);) {
                if (SecondsSince(start) > 60) throw std::runtime_error("A sample never arrived");
                io.restart();
                io.run_one_for(std::chrono::milliseconds(100));
            }
            milliseconds.push_back(1e3 * SecondsSince(start));
        }
        return milliseconds;
    };
    // The rival hears the host's first write as the whole record, and each one after as a change.
    host.Ask(protocol::op::Write, {{"path", "matches/HOST/live/" + hostUid}, {"value", protocol::Map{{"s", -1}}}});
    Turn([&] { return !ScoresHeard(rival, hostUid).empty(); });
    rival.messages.clear();
    const double before = Quantile(relay(200), 0.99);

    ListenersPiledOnOneRoom attack(
        address, protocol::Channel::Rooms,
        [](RoomsSocket& attacker, const std::string& uid) { ASSERT_TRUE(OpenAt(attacker, uid, "PILE")); },
        [](RoomsSocket& attacker, const std::string& uid, int each) {
            attacker.Request(protocol::op::Write,
                             {{"path", "matches/PILE/live/" + uid}, {"value", protocol::Map{{"s", each}}}});
        },
        "matches/PILE/live");
    EXPECT_LE(attack.accepted, 32) << "One room had many listeners";
    attack.Start();
    const auto isHeldUp = [](double before, double during) { return during > 3 * before + 20; };
    const auto [quiet, during] = BeforeAndDuring(attack, before, [&] { return Quantile(relay(200), 0.99); }, isHeldUp);
    EXPECT_FALSE(isHeldUp(quiet, during)) << "The relay's p99 went from " << quiet << " ms to " << during << " ms";
    std::cout << "relay p99 before " << quiet << " ms, during " << during << " ms\n";
}

TEST_F(RoomLinks, ListenersPiledOnOneRoomKeptAsDocumentsSlowNoOtherPlayersReads) {
    const auto own = ServerWith({}, protocol::Timeouts().Scaled(protocol::Timeouts::MaxScale));
    const protocol::ServerAddress& address = own->Address();
    const auto create = [](RoomsSocket& player, const std::string& path, protocol::Map fields, bool wait) {
        if (wait) return SetDocument(player, path, std::move(fields));
        player.Request(protocol::op::Commit, SetOne(path, std::move(fields)));
        return protocol::Value();
    };
    RoomsSocket reader(io, address, "127.0.0.3", protocol::Channel::Documents);
    const std::string readerUid = reader.SignUp();
    const std::string own_room = "matches/READ";
    ASSERT_FALSE(reader.Ask(protocol::op::Get, {{"path", own_room}}).Has("error"));
    ASSERT_FALSE(create(reader, own_room, {{"hostUid", readerUid}, {"seed", 7}}, true).Has("error"));
    ASSERT_FALSE(create(reader, own_room + "/players/" + readerUid, {{"ready", 0}}, true).Has("error"));
    const auto reads = [&](int count) {
        std::vector<double> milliseconds;
        for (int each = 0; each < count; ++each) {
            const auto start = std::chrono::steady_clock::now();
            EXPECT_FALSE(reader.Ask(protocol::op::List, {{"path", own_room + "/players"}}).Has("error"));
            milliseconds.push_back(1e3 * SecondsSince(start));
        }
        return milliseconds;
    };
    const double before = Quantile(reads(200), 0.5);

    ListenersPiledOnOneRoom attack(
        address, protocol::Channel::Documents,
        [&](RoomsSocket& attacker, const std::string& uid) {
            ASSERT_FALSE(attacker.Ask(protocol::op::Get, {{"path", "matches/PILE"}}).Has("error"));
            ASSERT_FALSE(create(attacker, "matches/PILE", {{"hostUid", uid}, {"seed", 7}}, true).Has("error"));
        },
        [&](RoomsSocket& attacker, const std::string& uid, int each) {
            create(attacker, "matches/PILE/players/" + uid, {{"ready", 0}, {"t", each}}, false);
        },
        "matches/PILE/players");
    EXPECT_LE(attack.accepted, 32) << "One room kept as documents had many listeners";
    attack.Start();
    const auto isHeldUp = [](double before, double during) { return during > 3 * before + 5; };
    const auto [quiet, during] = BeforeAndDuring(attack, before, [&] { return Quantile(reads(200), 0.5); }, isHeldUp);
    EXPECT_FALSE(isHeldUp(quiet, during)) << "The reads' p50 went from " << quiet << " ms to " << during << " ms";
    std::cout << "document read p50 before " << quiet << " ms, during " << during << " ms\n";
}

} // namespace
} // namespace tendrio::cloud
