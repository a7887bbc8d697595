#include <deque>
#include <numeric>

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
    RoomsSocket(asio::io_context& io, const protocol::ServerAddress& address) : _socket(io) {
        const asio::ip::tcp::endpoint server(asio::ip::make_address(address.host), address.port);
        _socket.next_layer().connect(server);
        _socket.handshake(address.HostAndPort(), std::string(protocol::TargetOf(protocol::Channel::Rooms)));
        _socket.control_callback([this](websocket::frame_type kind, boost::beast::string_view) {
            if (kind == websocket::frame_type::ping) ++pings;
        });
    }

    /// Signs the player up before anything else is under way, and gives its uid.
    std::string SignUp() {
        _socket.write(asio::buffer(protocol::EncodeRequest(++_lastId, protocol::op::SignUp, {})));
        while (!LastAnswer()) {
            _socket.read(_incoming);
            TakeMessages();
        }
        return (*LastAnswer())["result"]["uid"].AsText().value();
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

} // namespace
} // namespace tendrio::cloud
