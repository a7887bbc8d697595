#include <deque>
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
    RoomsSocket(asio::io_context& io, const protocol::ServerAddress& address, const std::string& from = "127.0.0.1")
        : _socket(io) {
        const asio::ip::tcp::endpoint server(asio::ip::make_address(address.host), address.port);
        _socket.next_layer().open(asio::ip::tcp::v4());
        _socket.next_layer().bind({asio::ip::make_address(from), 0});
        _socket.next_layer().connect(server);
        _socket.handshake(address.HostAndPort(), std::string(protocol::TargetOf(protocol::Channel::Rooms)));
        _socket.control_callback([this](websocket::frame_type kind, boost::beast::string_view) {
            if (kind == websocket::frame_type::ping) ++pings;
        });
    }

    /// Signs the player up before anything else is under way, and gives its uid.
    std::string SignUp() { return Ask(protocol::op::SignUp, {})["result"]["uid"].AsText().value(); }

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

    bool hasEnded = false;
    int pings = 0;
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

    server::Server server{{.database = sqliteFile}, {.timeouts = Quick}};
    asio::io_context io;
};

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

TEST_F(RoomLinks, FreshAccountsOfOneAddressHoldFewCodesAndAHostElsewhereStillGetsRooms) {
    const server::RoomLimits limits;
    int held = 0, next = 0, refusedSignUps = 0;
    std::set<std::string> refusals;
    const auto start = std::chrono::steady_clock::now();
    while (SecondsSince(start) < Minute().count()) {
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
        for (int opening = 0; opening < 100 && SecondsSince(start) < Minute().count(); ++opening) {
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

TEST_F(RoomLinks, AScannerFindsNoRoomElsewhereAndAJoinerGivenTheCodeSitsAtOnce) {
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
    bool isReusing = false;
    const auto start = std::chrono::steady_clock::now();
    for (int look = 0; SecondsSince(start) < Minute().count(); ++look) {
        if (look % 50 == 0) {
            auto fresh = std::make_unique<RoomsSocket>(io, server.Address(), "127.0.0.2");
            isReusing = fresh->Ask(protocol::op::SignUp, {}).Has("error");
            if (!isReusing) scanner = std::move(fresh);
        }
        ASSERT_TRUE(scanner);
        if (isReusing) std::this_thread::sleep_for(milliseconds(20));
        const protocol::Value meta = scanner->Ask(protocol::op::Get, {{"path", "matches/" + CodeAt(next) + "/meta"}});
        if (meta.Has("error")) {
            ++refused;
            continue;
        }
        ++next;
        if (!meta["result"].IsNull()) ++found;
    }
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

} // namespace
} // namespace tendrio::cloud
