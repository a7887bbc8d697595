#include <cstdlib>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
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

/// The server's time-outs, fifty times shorter: a ping every 300 ms, 600 ms without an answer to one or progress on a
/// message, and a least pace of 100 KiB/s. TENDRIO_TIMEOUT_SCALE=1 plays the honest clients' tests at the real ones.
const double Scale = std::getenv("TENDRIO_TIMEOUT_SCALE") ? std::atof(std::getenv("TENDRIO_TIMEOUT_SCALE")) : 0.02;
const protocol::Timeouts Quick = protocol::Timeouts().Scaled(Scale);
/// A client's pace as it trickles: far quicker than any of those time-outs.
constexpr milliseconds Pace(20);
/// How many steps of that pace a connection that is held to its time-outs never lives to see.
constexpr int Patience = 150;

/// A WebSocket on documents that says exactly what the test makes it say, on this thread.
class HostileClient {
public:
    explicit HostileClient(const protocol::ServerAddress& address) {
        const asio::ip::tcp::endpoint server(asio::ip::make_address(address.host), address.port);
        _socket.next_layer().connect(server);
        _socket.handshake(address.HostAndPort(), std::string(protocol::TargetOf(protocol::Channel::Documents)));
    }

    websocket::stream<asio::ip::tcp::socket>& Socket() { return _socket; }

    /// Lets the socket's work go on for one step of the pace. Gives false once the server has ended the connection.
    bool Wait() {
        _io.restart();
        _io.run_for(Pace);
        return !_hasEnded;
    }

    /// Takes in whatever the server sends and discards it, without a WebSocket's answers to pings.
    void DrainRaw() {
        _socket.next_layer().async_read_some(asio::buffer(_drained),
                                             [this](boost::system::error_code error, std::size_t) {
                                                 if (error) return End();
                                                 DrainRaw();
                                             });
    }

    /// Reads as a WebSocket does, which answers the server's pings.
    void ReadMessages() {
        _socket.async_read(_incoming, [this](boost::system::error_code error, std::size_t) {
            if (error) return End();
            received.push_back(boost::beast::buffers_to_string(_incoming.data()));
            _incoming.clear();
            ReadMessages();
        });
    }

    std::vector<std::string> received;

private:
    void End() { _hasEnded = true; }

    asio::io_context _io;
    websocket::stream<asio::ip::tcp::socket> _socket{_io};
    std::array<char, 4096> _drained{};
    boost::beast::flat_buffer _incoming;
    bool _hasEnded = false;
};

class HostileClients : public SocketFixture {
protected:
    server::Server server{{.database = sqliteFile}, {.timeouts = Quick}};
};

struct Trickle {
    const char* what;
    /// Goes out whole, before the trickle.
    std::vector<unsigned char> opening;
    /// Goes out a byte at a time, over and over.
    std::vector<unsigned char> bytes;
};

/// A masked text frame that announces 1 MiB less a byte, with a key that leaves its bytes as they are, and the first
/// half of them: as much progress as a client can make at once.
std::vector<unsigned char> HalfOfALongMessage() {
    std::vector<unsigned char> frame = {0x81, 0xff, 0, 0, 0, 0, 0, 0x0f, 0xff, 0xff, 0, 0, 0, 0};
    frame.resize(frame.size() + (512 << 10), 'x');
    return frame;
}

TEST_F(HostileClients, ATrickleOfBytesDoesNotStandInForAnswersToPings) {
    const Trickle trickles[] = {
        // A masked text frame of 1,000 bytes.
        {"the header of a message, then its bytes", {0x81, 0xfe, 0x03, 0xe8, 1, 2, 3, 4}, {'x'}},
        // What a quick start earns does not last while the rest trickles.
        {"half of a long message at once, then its bytes", HalfOfALongMessage(), {'x'}},
        // Empty masked pings, which begin no message.
        {"pings of its own", {}, {0x89, 0x80, 1, 2, 3, 4}},
    };
    for (const Trickle& trickle : trickles) {
        HostileClient client(server.Address());
        client.DrainRaw();
        boost::system::error_code error;
        asio::write(client.Socket().next_layer(), asio::buffer(trickle.opening), error);
        int sent = 0;
        while (sent < Patience && client.Wait()) {
            asio::write(client.Socket().next_layer(), asio::buffer(&trickle.bytes[sent % trickle.bytes.size()], 1),
                        error);
            ++sent;
        }
        EXPECT_LT(sent, Patience) << trickle.what << ": still open after " << sent * Pace.count() << " ms";
    }
}

TEST_F(HostileClients, AMessageMustArriveWholeThoughThePingsAreAnswered) {
    HostileClient client(server.Address());
    client.ReadMessages();
    // Each piece is a frame of its own, so that the answers to pings can go out between them.
    const std::string opening = R"({"id":1,"op":"get","path":"config/)";
    bool isWriting = false;
    int sent = 0;
    while (sent < Patience && client.Wait()) {
        if (std::exchange(isWriting, true)) continue;
        const std::string_view piece = sent == 0 ? std::string_view(opening) : std::string_view("a");
        client.Socket().async_write_some(false, asio::buffer(piece),
                                         [&](boost::system::error_code, std::size_t) { isWriting = false; });
        ++sent;
    }
    EXPECT_LT(sent, Patience) << "Still open after " << sent * Pace.count() << " ms of one message";
}

/// A short text frame as a client sends it, with a key that leaves its bytes as they are.
std::string MaskedFrame(std::string_view text) {
    return std::string{'\x81', static_cast<char>(0x80 | text.size()), 0, 0, 0, 0}.append(text);
}

TEST_F(HostileClients, WhatIsNoRequestIsRefusedWithAReasonEachTime) {
    const char* messages[] = {"{\"id\":1,\"op\":", "[]", R"({"id":"1","op":"get"})", "hello"};
    for (int round = 0; round < 128; ++round) {
        for (const char* message : messages) {
            HostileClient client(server.Address());
            // In one read, so that its answer is still going out when the refusal comes.
            const std::string frames = MaskedFrame(R"({"id":7,"op":"get","path":"config/a"})") + MaskedFrame(message);
            asio::write(client.Socket().next_layer(), asio::buffer(frames));
            boost::beast::flat_buffer answer;
            boost::system::error_code error;
            client.Socket().read(answer, error);
            ASSERT_FALSE(error) << round << ' ' << message << ": " << error.message();
            EXPECT_EQ(protocol::FromJson(boost::beast::buffers_to_string(answer.data()))["id"], 7);
            client.Socket().read(answer, error);
            ASSERT_EQ(error, websocket::error::closed) << round << ' ' << message << ": " << error.message();
            ASSERT_EQ(client.Socket().reason().code, 1007) << round << ' ' << message;
            ASSERT_EQ(client.Socket().reason().reason, "malformed request") << round << ' ' << message;
        }
    }
}

TEST_F(HostileClients, WhatCameBeforeWhatIsNoRequestIsAnsweredFirst) {
    for (int round = 0; round < 64; ++round) {
        HostileClient client(server.Address());
        // Signing up waits for the database, so the malformed line has long been read when the answer comes.
        client.Socket().write(asio::buffer(std::string_view("{\"id\":1,\"op\":\"signUp\"}\nhello\n{\"id\":2}")));
        std::vector<std::string> answers;
        boost::system::error_code error;
        while (!error) {
            boost::beast::flat_buffer answer;
            client.Socket().read(answer, error);
            if (!error) answers.push_back(boost::beast::buffers_to_string(answer.data()));
        }
        ASSERT_EQ(answers.size(), 1) << round;
        EXPECT_EQ(protocol::FromJson(answers[0])["id"], 1) << answers[0];
        EXPECT_TRUE(protocol::FromJson(answers[0])["result"].Has("uid")) << answers[0];
        ASSERT_EQ(client.Socket().reason().code, 1007) << round << ": " << error.message();
    }
}

/// Passes connections on to the server, and the client's bytes no faster than a slow phone's link would.
class PacedProxy {
public:
    PacedProxy(const protocol::ServerAddress& server, double bytesPerSecond)
        : _server(asio::ip::make_address(server.host), server.port), _bytesPerSecond(bytesPerSecond) {
        // Only once there is work: a context that has none when it runs returns at once, and would accept no one.
        Accept();
        _thread = std::thread([this] { _io.run(); });
    }

    ~PacedProxy() {
        _io.stop();
        _thread.join();
    }

    protocol::ServerAddress Address() const { return {.port = _acceptor.local_endpoint().port()}; }

private:
    using Socket = asio::ip::tcp::socket;

    struct Pipe {
        Socket client, server;
        asio::steady_timer pause;
        std::array<char, 1024> upward{}, downward{};
    };

    void Accept() {
        _acceptor.async_accept([this](boost::system::error_code error, Socket client) {
            if (error) return;
            const auto pipe = std::make_shared<Pipe>(Pipe{std::move(client), Socket(_io), asio::steady_timer(_io)});
            pipe->server.async_connect(_server, [this, pipe](boost::system::error_code error) {
                if (error) return;
                Up(pipe);
                Down(pipe);
            });
            Accept();
        });
    }

    /// A chunk at a time, each followed by the pause that the pace gives it.
    void Up(const std::shared_ptr<Pipe>& pipe) {
        pipe->client.async_read_some(asio::buffer(pipe->upward), [this, pipe](auto error, std::size_t bytes) {
            if (error) return pipe->server.close();
            asio::async_write(pipe->server, asio::buffer(pipe->upward, bytes), [this, pipe, bytes](auto error, auto) {
                if (error) return pipe->client.close();
                pipe->pause.expires_after(std::chrono::duration_cast<std::chrono::microseconds>(
                    std::chrono::duration<double>(static_cast<double>(bytes) / _bytesPerSecond)));
                pipe->pause.async_wait([this, pipe](auto) { Up(pipe); });
            });
        });
    }

    void Down(const std::shared_ptr<Pipe>& pipe) {
        pipe->server.async_read_some(asio::buffer(pipe->downward), [this, pipe](auto error, std::size_t bytes) {
            if (error) return pipe->client.close();
            asio::async_write(pipe->client, asio::buffer(pipe->downward, bytes), [this, pipe](auto error, auto) {
                if (error) return pipe->server.close();
                Down(pipe);
            });
        });
    }

    const asio::ip::tcp::endpoint _server;
    const double _bytesPerSecond;
    asio::io_context _io;
    asio::ip::tcp::acceptor _acceptor{_io, {asio::ip::make_address("127.0.0.1"), 0}};
    std::thread _thread;
};

/// The controls of the tests above: a server that cut every client soon would pass them, but not these.
using HonestClients = HostileClients;

TEST_F(HonestClients, KeepTheirConnectionForTenMinutesIdleWhileTheyAnswerPings) {
    HostileClient client(server.Address());
    client.ReadMessages();
    // Ten minutes on the scale of the time-outs: forty pings, and twenty times as long as one may go unanswered.
    const auto idleUntil = std::chrono::steady_clock::now() + std::chrono::duration<double>(600 * Scale);
    while (std::chrono::steady_clock::now() < idleUntil) ASSERT_TRUE(client.Wait()) << "Cut while idle";
    client.Socket().write(asio::buffer(std::string_view(R"({"id":1,"op":"get","path":"config/a"})")));
    while (client.received.empty()) ASSERT_TRUE(client.Wait()) << "Cut after its request";
    EXPECT_EQ(protocol::FromJson(client.received[0])["error"], "UNAUTHENTICATED") << client.received[0];
}

TEST_F(HonestClients, UploadTheLargestDocumentOverASlowLink) {
    const auto pathOf = [](Client& player) { return "users/" + UidOf(player) + "/global/shop"; };
    // The most that a document may hold: its path and its JSON, {"blob":"..."}. All players' paths are as long.
    const auto largest = [](const std::string& path) { return std::string((512 << 10) - path.size() - 11, 'x'); };
    const auto quick = SignedIn(server.Address().Url(), "quick");
    EXPECT_EQ(Outcome(quick->Documents().Set(pathOf(*quick), {{"blob", largest(pathOf(*quick)) + 'x'}})),
              "RESOURCE_EXHAUSTED");

    // 64 kbit/s, on the same scale as the time-outs.
    const PacedProxy link(server.Address(), 8000 / Scale);
    const auto player = SignedIn(link.Address().Url(), "slow");
    const std::string path = pathOf(*player);
    Await(player->Documents().Set(path, {{"blob", largest(path)}}));
    EXPECT_EQ(server.AsOperator().Get(path)["blob"].AsText()->size(), largest(path).size());
}

} // namespace
} // namespace tendrio::cloud
