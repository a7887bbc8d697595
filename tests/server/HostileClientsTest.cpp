#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/stream.hpp>

#include "server/Server.h"
#include "tests/server/SocketFixture.h"

namespace tendrio::cloud {
namespace {

namespace asio = boost::asio;
namespace websocket = boost::beast::websocket;
using std::chrono::milliseconds;

/// The server's time-outs, fifty times shorter: a ping every 300 ms, 600 ms without an answer to one, and 600 ms for a
/// message.
const protocol::Timeouts Quick = protocol::Timeouts().Scaled(0.02);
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
            _incoming.clear();
            ReadMessages();
        });
    }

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

TEST_F(HostileClients, ATrickleOfBytesDoesNotStandInForAnswersToPings) {
    const Trickle trickles[] = {
        // A masked text frame of 1,000 bytes.
        {"the header of a message, then its bytes", {0x81, 0xfe, 0x03, 0xe8, 1, 2, 3, 4}, {'x'}},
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

TEST_F(HostileClients, WhatIsNoRequestIsRefusedWithAReason) {
    for (const char* message : {"{\"id\":1,\"op\":", "[]", R"({"id":"1","op":"get"})", "hello"}) {
        HostileClient client(server.Address());
        client.Socket().write(asio::buffer(std::string_view(message)));
        boost::beast::flat_buffer answer;
        boost::system::error_code error;
        client.Socket().read(answer, error);
        EXPECT_EQ(error, websocket::error::closed) << message << ": " << error.message();
        EXPECT_EQ(client.Socket().reason().code, 1007) << message;
        EXPECT_EQ(client.Socket().reason().reason, "malformed request") << message;
    }
}

} // namespace
} // namespace tendrio::cloud
