#include <atomic>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <fmt/format.h>

#include "platform/base/ScopeExit.h"
#include "server/Server.h"
#include "tests/main/Allocations.h"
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

/// Where a client connects from, and how it takes in what arrives.
struct Origin {
    /// Another address of loopback stands for another player's.
    std::string address = "127.0.0.1";
    protocol::Channel channel = protocol::Channel::Documents;
    /// The system's receive buffer, when it should be small: a client that reads slowly then acknowledges as slowly.
    int receiveBufferBytes = 0;
};

/// A WebSocket that says exactly what the test makes it say, on this thread.
class HostileClient {
public:
    explicit HostileClient(const protocol::ServerAddress& address, const Origin& origin = {}) {
        const asio::ip::tcp::endpoint server(asio::ip::make_address(address.host), address.port);
        auto& tcp = _socket.next_layer();
        tcp.open(asio::ip::tcp::v4());
        tcp.bind({asio::ip::make_address(origin.address), 0});
        if (origin.receiveBufferBytes > 0)
            tcp.set_option(asio::socket_base::receive_buffer_size(origin.receiveBufferBytes));
        tcp.connect(server);
        _socket.handshake(address.HostAndPort(), std::string(protocol::TargetOf(origin.channel)));
    }

    /// Writes one request and reads up to its answer, which it gives. Throws once the connection has ended.
    protocol::Value Call(const std::string& request) {
        _socket.write(asio::buffer(request));
        return AnswerTo(protocol::FromJson(request)["id"]);
    }

    /// Reads up to the answer to the request of that `id`, which went out before.
    protocol::Value AnswerTo(const protocol::Value& id) {
        while (true) {
            boost::beast::flat_buffer answer;
            _socket.read(answer);
            const protocol::Value message = protocol::FromJson(boost::beast::buffers_to_string(answer.data()));
            if (message["id"] == id) return message;
        }
    }

    /// Whether the server has ended the connection, by what the system has seen of it, without reading anything.
    bool HasEnded() { return cloud::HasEnded(_socket.next_layer().native_handle()); }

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
        // Answers to no ping of the server's, which a client that reads nothing can send as often as it likes.
        {"pongs that answer no ping", {}, {0x8a, 0x80, 1, 2, 3, 4}},
        // Whole messages that hold no request, and so cost nothing.
        {"empty text frames", {}, {0x81, 0x80, 1, 2, 3, 4}},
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

/// A text frame as a client sends it, with a key that leaves its bytes as they are.
std::string MaskedFrame(std::string_view text) {
    std::string frame = "\x81";
    // The length in as few bytes as it takes, as the protocol requires.
    const auto [mark, lengthBytes] = text.size() < 126     ? std::pair(0x80 | text.size(), 0)
                                     : text.size() < 65536 ? std::pair<std::size_t, int>(0xfe, 2)
                                                           : std::pair<std::size_t, int>(0xff, 8);
    frame += static_cast<char>(mark);
    for (int shift = 8 * lengthBytes - 8; shift >= 0; shift -= 8)
        frame += static_cast<char>(text.size() >> shift & 0xff);
    return frame.append(4, '\0').append(text);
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

/// The address sanitizer holds freed memory back to catch late uses of it; the server's own is what counts.
void CountOwnMemory() {
    const char* options = std::getenv("ASAN_OPTIONS");
    const std::string own =
        std::string(options ? options : "") + ":quarantine_size_mb=0:allocator_release_to_os_interval_ms=10";
    setenv("ASAN_OPTIONS", own.c_str(), 1);
}

/// Connections of one account that ask for much and read nothing, not even the server's pings, but send it pongs of
/// their own. The server runs in a process of its own, so that its memory is its own to measure.
TEST_F(HostileClients, ConnectionsThatNeverReadAreEndedAndGiveTheirMemoryBack) {
    constexpr int Connections = 120;
    constexpr std::size_t MostBytes = 300 << 20, LeftOverBytes = 50 << 20;
    const milliseconds timeout = Quick.documents.pingTimeout, pongEvery = timeout / 6;
    // With room for ten players' worth at its address, so that what bounds the connections is their own bounds.
    ServerProcess process(folder.Path() / "own.sqlite",
                          {"--timeout-scale", std::to_string(Scale), "--players-per-address", "10"}, CountOwnMemory);
    const auto transport = MakeSocketTransport(process.Address());
    RawConnection owner(*transport), honest(*transport);
    const protocol::Value account = owner.SignUp();
    const std::string path = "users/" + *account["uid"].AsText() + "/global/shop";
    const std::string blob(480 << 10, 'x');
    owner.Call("commit", {{"writes", protocol::EncodeWrites(WriteBatch().Set(path, {{"blob", blob}}).Writes())}});
    honest.SignUp();
    const std::size_t startBytes = process.ResidentBytes();

    // Just under what may wait for one connection, and the 30 MB that once filled the memory.
    for (const int gets : {7, 60}) {
        std::string requests = protocol::EncodeRequest(1, "signIn", {{"secret", account["secret"]}});
        for (int id = 2; id < gets + 2; ++id) requests += '\n' + protocol::EncodeRequest(id, "get", {{"path", path}});
        asio::io_context io;
        std::vector<websocket::stream<asio::ip::tcp::socket>> attackers;
        for (int made = 0; made < Connections; ++made) {
            auto& attacker = attackers.emplace_back(io);
            attacker.next_layer().connect({asio::ip::make_address(process.Address().host), process.Address().port});
            attacker.handshake(process.Address().HostAndPort(), "/documents");
            asio::write(attacker.next_layer(), asio::buffer(MaskedFrame(requests)));
        }
        const auto began = std::chrono::steady_clock::now();
        std::size_t mostBytes = 0;
        std::vector<bool> isOpen(Connections, true);
        milliseconds longestRound{0};
        for (int round = 0; std::ranges::count(isOpen, true) > 0 && round < 300; ++round) {
            const auto roundBegan = std::chrono::steady_clock::now();
            std::this_thread::sleep_for(pongEvery);
            for (int index = 0; index < Connections; ++index) {
                boost::system::error_code error;
                if (isOpen[index])
                    asio::write(attackers[index].next_layer(), asio::buffer("\x8a\x80\0\0\0\0", 6), error);
                if (error) isOpen[index] = false;
            }
            mostBytes = std::max(mostBytes, process.ResidentBytes());
            ASSERT_EQ(OutcomeOf([&] { honest.Call("get", {{"path", "config/a"}}); }), "OK");
            longestRound = std::max(
                longestRound, std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - roundBegan));
        }
        const auto lasted = std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - began);
        EXPECT_EQ(std::ranges::count(isOpen, true), 0) << gets << " gets: still open after " << lasted.count() << " ms";
        // A ping goes out, its answer is due, and the bytes that the client's buffer took in earn what they earn. An
        // ended connection is seen here up to two rounds late, as a write fails only after the reset of the one before.
        EXPECT_LE(lasted, 4 * timeout + 2 * longestRound)
            << gets << " gets, with rounds of up to " << longestRound.count() << " ms";
        EXPECT_LE(mostBytes, MostBytes) << gets << " gets: from " << startBytes;
    }
    std::this_thread::sleep_for(timeout);
    // The sanitizers' allocators keep much of what is freed, to catch late uses of it, so the memory given back shows
    // in a build without them, which CI names for this test.
    if (!ServerProcess::KeepsFreedMemory())
        EXPECT_LE(process.ResidentBytes(), startBytes + LeftOverBytes) << "from " << startBytes;
    EXPECT_EQ(owner.Call("get", {{"path", path}})["blob"].AsText()->size(), blob.size()) << "Its reading connection";
}

TEST_F(HostileClients, RequestsWaitUnreadWhileMuchOutputWaitsForTheClient) {
    // Time-outs long enough that the server has long made its answers before it may give up on the client.
    const protocol::Timeouts patient = protocol::Timeouts().Scaled(std::max(Scale, 0.2));
    server::Server server{{.database = folder.Path() / "patient.sqlite"}, {.timeouts = patient}};
    HostileClient client(server.Address(), {.receiveBufferBytes = 16 << 10});
    const auto call = [&](const std::string& request) {
        client.Socket().write(asio::buffer(request));
        boost::beast::flat_buffer answer;
        client.Socket().read(answer);
        return protocol::FromJson(boost::beast::buffers_to_string(answer.data()));
    };
    const std::string uid = *call(R"({"id":1,"op":"signUp"})")["result"]["uid"].AsText();
    const std::string path = "users/" + uid + "/global/shop", marker = "users/" + uid + "/global/marker";
    server.AsOperator().Set(path, {{"blob", std::string(480 << 10, 'x')}});

    // More than a quarter of what may wait, and less than all of it. What the system's buffers hold counts too, so
    // however much of it they took in, and however late, the requests after it wait.
    std::string gets;
    for (int id = 2; id < 8; ++id) gets += protocol::EncodeRequest(id, "get", {{"path", path}}) + '\n';
    client.Socket().write(asio::buffer(gets));
    std::this_thread::sleep_for(patient.documents.pingTimeout / 3);
    const Map set = {{"writes", protocol::EncodeWrites(WriteBatch().Set(marker, {{"at", 1}}).Writes())}};
    client.Socket().write(asio::buffer(protocol::EncodeRequest(8, "commit", set)));
    std::this_thread::sleep_for(patient.documents.pingTimeout / 6);
    EXPECT_FALSE(server.AsOperator().Get(marker).Has("at")) << "Read while the answers waited";

    client.ReadMessages();
    while (client.received.size() < 7) ASSERT_TRUE(client.Wait()) << "Cut while it reads";
    EXPECT_EQ(protocol::FromJson(client.received.back())["id"], 8);
    EXPECT_TRUE(server.AsOperator().Get(marker).Has("at"));
}

/// Passes connections on to the server, and the bytes both ways no faster than a slow phone's link would. Towards the
/// client it takes in no more than such a link holds on its way, so the server sees the link's pace in what is
/// acknowledged, as it would over a real one.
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

    static constexpr int BytesOnTheWay = 16 << 10;
    /// How late the pauses may have ended, in all, for the next chunks to make up for it.
    static constexpr milliseconds LatePauses{100};

    using Clock = std::chrono::steady_clock;

    struct Pipe {
        Socket client, server;
        asio::steady_timer pause, downwardPause;
        std::array<char, 1024> upward{}, downward{};
        /// When each way may go on next, at the link's pace.
        Clock::time_point upwardDue{}, downwardDue{};
    };

    std::chrono::microseconds PauseAfter(std::size_t bytes) const {
        return std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::duration<double>(static_cast<double>(bytes) / _bytesPerSecond));
    }

    /// Moves `due` on by the time that `bytes` take, and gives it. A pause that a busy machine ends late is made up by
    /// the next chunks, up to `LatePauses`, so that the pace is the link's and not the timers'.
    Clock::time_point Paced(Clock::time_point& due, std::size_t bytes) const {
        due = std::max(due, Clock::now() - LatePauses) + PauseAfter(bytes);
        return due;
    }

    void Accept() {
        _acceptor.async_accept([this](boost::system::error_code error, Socket client) {
            if (error) return;
            const auto pipe = std::make_shared<Pipe>(
                Pipe{std::move(client), Socket(_io), asio::steady_timer(_io), asio::steady_timer(_io)});
            pipe->server.open(asio::ip::tcp::v4());
            pipe->server.set_option(asio::socket_base::receive_buffer_size(BytesOnTheWay));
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
                pipe->pause.expires_at(Paced(pipe->upwardDue, bytes));
                pipe->pause.async_wait([this, pipe](auto) { Up(pipe); });
            });
        });
    }

    void Down(const std::shared_ptr<Pipe>& pipe) {
        pipe->server.async_read_some(asio::buffer(pipe->downward), [this, pipe](auto error, std::size_t bytes) {
            if (error) return pipe->client.close();
            asio::async_write(pipe->client, asio::buffer(pipe->downward, bytes), [this, pipe, bytes](auto error, auto) {
                if (error) return pipe->server.close();
                pipe->downwardPause.expires_at(Paced(pipe->downwardDue, bytes));
                pipe->downwardPause.async_wait([this, pipe](auto) { Down(pipe); });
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
    ASSERT_TRUE(client.Call(R"({"id":0,"op":"signUp"})")["result"].Has("uid"));
    client.ReadMessages();
    // Ten minutes on the scale of the time-outs: forty pings, and twenty times as long as one may go unanswered.
    const auto idleUntil = std::chrono::steady_clock::now() + std::chrono::duration<double>(600 * Scale);
    while (std::chrono::steady_clock::now() < idleUntil) ASSERT_TRUE(client.Wait()) << "Cut while idle";
    client.Socket().write(asio::buffer(std::string_view(R"({"id":1,"op":"get","path":"config/a"})")));
    while (client.received.empty()) ASSERT_TRUE(client.Wait()) << "Cut after its request";
    EXPECT_EQ(protocol::FromJson(client.received[0])["id"], 1) << client.received[0];
    EXPECT_FALSE(protocol::FromJson(client.received[0]).Has("error")) << client.received[0];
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

/// Another player's ghost as large as the rules let it be, all of whose slots are full.
Map LargestGhost() {
    Map ghost;
    for (const char* slot : {"endless", "timeTrial", "endless_weekly", "timeTrial_weekly"})
        ghost[slot] = Map{{"score", 1}, {"data", std::string(100'000, 'A')}};
    return ghost;
}

TEST_F(HonestClients, DownloadTheLargestDocumentAndAGhostOverASlowLinkAndStayConnected) {
    const std::string ghostPath = "ghosts/rival";
    server.AsOperator().Set(ghostPath, LargestGhost());
    const auto documentFor = [&](const std::string& uid) {
        const std::string path = "users/" + uid + "/global/shop";
        server.AsOperator().Set(path, {{"blob", std::string((512 << 10) - path.size() - 11, 'x')}});
        return path;
    };
    const auto isWholeGhost = [](const auto& ghost) {
        return ghost["timeTrial_weekly"]["data"].AsText().value_or("").size() == 100'000;
    };
    // 64 kbit/s both ways, on the same scale as the time-outs.
    const PacedProxy link(server.Address(), 8000 / Scale);

    // A WebSocket, which answers each ping as it comes.
    HostileClient reader(link.Address());
    reader.ReadMessages();
    const auto ask = [&](std::string_view request) {
        const std::size_t before = reader.received.size();
        reader.Socket().write(asio::buffer(request));
        while (reader.received.size() == before) {
            if (!reader.Wait()) throw std::runtime_error("Cut after " + std::string(request.substr(0, 40)));
        }
        return protocol::FromJson(reader.received.back());
    };
    const std::string uid = *ask(R"({"id":1,"op":"signUp"})")["result"]["uid"].AsText();
    const std::string path = documentFor(uid);
    EXPECT_EQ(ask(R"({"id":2,"op":"get","path":")" + path + "\"}")["result"]["blob"],
              server.AsOperator().Get(path)["blob"]);
    EXPECT_TRUE(isWholeGhost(ask(R"({"id":3,"op":"get","path":")" + ghostPath + "\"}")["result"]));
    EXPECT_EQ(ask(R"({"id":4,"op":"get","path":"config/a"})")["id"], 4);

    // The game's own client, whose deadline for an answer moves on while the answer arrives.
    const auto player = SignedIn(link.Address().Url(), "slow");
    const std::string playerPath = documentFor(UidOf(*player));
    EXPECT_EQ(Await(player->Documents().Get(playerPath))["blob"], server.AsOperator().Get(playerPath)["blob"]);
    EXPECT_TRUE(isWholeGhost(Await(player->Documents().Get(ghostPath))));
}

TEST_F(HostileClients, OneAddressHoldsItsShareOfTheConnectionsAndOthersAlwaysGetIn) {
    constexpr std::size_t Most = 300, PerAddress = 100;
    // Real time-outs: only the bounds end a connection here.
    server::Server server{{.database = folder.Path() / "slots.sqlite"},
                          {.maxConnections = Most, .maxConnectionsPerAddress = PerAddress}};
    std::vector<std::unique_ptr<HostileClient>> kept;
    for (std::size_t tried = 0; tried < Most + 30; ++tried) {
        try {
            kept.push_back(std::make_unique<HostileClient>(server.Address()));
        } catch (const boost::system::system_error&) {
        }
    }
    ASSERT_EQ(kept.size(), PerAddress);
    // At the edge, every one of them is served: as many players behind one address.
    for (const auto& client : kept) ASSERT_TRUE(client->Call(R"({"id":1,"op":"signUp"})")["result"].Has("uid"));

    for (const char* address : {"127.0.0.2", "127.0.0.3", "127.0.0.4"}) {
        for (const protocol::Channel channel : {protocol::Channel::Documents, protocol::Channel::Rooms}) {
            HostileClient newcomer(server.Address(), {.address = address, .channel = channel});
            EXPECT_TRUE(newcomer.Call(R"({"id":1,"op":"signUp"})")["result"].Has("uid")) << address;
        }
    }

    // A connection that ends gives its place back, once the server has seen it go.
    kept.pop_back();
    bool isBack = false;
    for (int attempt = 0; attempt < Patience && !isBack; ++attempt) {
        try {
            kept.push_back(std::make_unique<HostileClient>(server.Address()));
            isBack = true;
        } catch (const boost::system::system_error&) {
            std::this_thread::sleep_for(Pace);
        }
    }
    EXPECT_TRUE(isBack);
}

TEST_F(HostileClients, AConnectionThatDoesNotSignInEndsThoughItAnswersPings) {
    const milliseconds signIn = Quick.documents.pingTimeout;
    server::Server server{{.database = folder.Path() / "anonymous.sqlite"},
                          {.signInTimeout = signIn, .timeouts = Quick}};
    HostileClient anonymous(server.Address()), player(server.Address());
    ASSERT_TRUE(player.Call(R"({"id":1,"op":"signUp"})")["result"].Has("uid"));
    anonymous.ReadMessages();
    player.ReadMessages();
    int steps = 0;
    while (steps < Patience && anonymous.Wait()) {
        ASSERT_TRUE(player.Wait()) << "The player was cut";
        ++steps;
    }
    EXPECT_LT(steps, Patience) << "Still open after " << steps * Pace.count() << " ms";
    player.Socket().write(asio::buffer(std::string_view(R"({"id":2,"op":"get","path":"config/a"})")));
    while (player.received.empty()) ASSERT_TRUE(player.Wait()) << "Cut after its request";
    EXPECT_EQ(protocol::FromJson(player.received.back())["id"], 2);
}

TEST_F(HostileClients, OneAddressHoldsABoundedShareOfWaitingOutput) {
    constexpr std::size_t Bound = 8 << 20;
    constexpr int Attackers = 12, GetsEach = 6;
    // Real time-outs: only the bound ends a connection here.
    server::Server server{{.database = folder.Path() / "output.sqlite"}, {.maxWaitingBytesPerAddress = Bound}};
    server.AsOperator().Set("ghosts/rival", LargestGhost());
    const std::size_t ghostBytes = protocol::ToJson(LargestGhost()).size();
    const auto gets = [](int count) {
        std::string requests;
        for (int id = 1; id <= count; ++id)
            requests += protocol::EncodeRequest(id + 1, "get", {{"path", "ghosts/rival"}}) + '\n';
        return requests;
    };
    const auto signIn = [](HostileClient& client, const protocol::Value& account) {
        return client.Call(protocol::EncodeRequest(1, "signIn", {{"secret", account["secret"]}}));
    };

    // Players behind one address who read, asking for most of what may wait at once.
    const Origin edge{.address = "127.0.0.4"};
    std::vector<std::unique_ptr<HostileClient>> players;
    for (int made = 0; made < 5; ++made) {
        players.push_back(std::make_unique<HostileClient>(server.Address(), edge));
        ASSERT_TRUE(players.back()->Call(R"({"id":1,"op":"signUp"})")["result"].Has("uid"));
    }
    for (const auto& player : players) {
        player->Socket().write(asio::buffer(gets(3)));
        player->ReadMessages();
    }
    for (const auto& player : players) {
        while (player->received.size() < 3) ASSERT_TRUE(player->Wait()) << "A player at the edge was cut";
    }

    // Connections of one address that ask for much more and read nothing.
    const Origin attacker{.address = "127.0.0.3", .receiveBufferBytes = 16 << 10};
    std::vector<std::unique_ptr<HostileClient>> attackers;
    protocol::Value account;
    for (int made = 0; made < Attackers; ++made) {
        auto& client = *attackers.emplace_back(std::make_unique<HostileClient>(server.Address(), attacker));
        if (made % 6 == 0) {
            account = client.Call(R"({"id":1,"op":"signUp"})")["result"];
        } else {
            ASSERT_TRUE(signIn(client, account)["result"].Has("uid"));
        }
        client.Socket().write(asio::buffer(gets(GetsEach)));
    }
    // Each that keeps its output holds nearly all of it: the rest could not wait beside them.
    const auto most = static_cast<long>(Bound / (GetsEach * ghostBytes - (64 << 10)));
    const auto ended = [&] {
        return std::ranges::count_if(attackers, [](const auto& client) { return client->HasEnded(); });
    };
    for (int step = 0; step < 4 * Patience && ended() < Attackers - most; ++step) std::this_thread::sleep_for(Pace);
    EXPECT_GE(ended(), Attackers - most);

    // A player elsewhere is served as before.
    HostileClient elsewhere(server.Address(), {.address = "127.0.0.2"});
    ASSERT_TRUE(elsewhere.Call(R"({"id":1,"op":"signUp"})")["result"].Has("uid"));
    EXPECT_EQ(elsewhere.Call(protocol::EncodeRequest(2, "get", {{"path", "ghosts/rival"}}))["result"],
              server.AsOperator().Get("ghosts/rival"));
}

/// Tests of the server's memory at its real pace: a sanitizer's server, slowed and keeping what is freed, among other
/// tests that load the machine, tells neither.
constexpr char MeasuredAlone[] = "Measured against the release build on its own, as CI does with TENDRIO_SERVER";

/// One address's 200 accounts on as many connections as it may hold, asking for far more than may wait for them: half
/// read at a slow player's pace, half send an empty frame every 10 s and read nothing. The server runs at the real
/// time-outs, in a process of its own, so that its memory is its own to measure.
TEST_F(HostileClients, OneAddressOfManyAccountsHoldsLittleOfTheServersMemoryAndItComesBack) {
    if (ServerProcess::KeepsFreedMemory()) GTEST_SKIP() << MeasuredAlone;
    constexpr int Links = 990, LinksEachAccount = 5;
    constexpr std::size_t MostBytes = 500 << 20, LeftOverBytes = 200 << 20;
    constexpr double ReadBytesPerSecond = 2500;
    constexpr milliseconds Tenth(100), EmptyFrameEvery(10'000);
    const protocol::Timeouts real;
    ServerProcess process(folder.Path() / "crowd.sqlite", {}, CountOwnMemory);
    const Origin elsewhere{.address = "127.0.0.2"};
    auto owner = std::make_unique<HostileClient>(process.Address(), elsewhere);
    const protocol::Value account = owner->Call(R"({"id":1,"op":"signUp"})")["result"];
    const std::string ghost = "ghosts/" + *account["uid"].AsText();
    const Map commit = {{"writes", protocol::EncodeWrites(WriteBatch().Set(ghost, LargestGhost()).Writes())}};
    ASSERT_FALSE(owner->Call(protocol::EncodeRequest(2, "commit", commit)).Has("error"));
    owner.reset();
    std::string gets;
    for (int id = 2; id < 10; ++id) gets += protocol::EncodeRequest(id, "get", {{"path", ghost}}) + '\n';

    // All at once, so that none waits long unanswered before the attack begins. Once what the address holds is at its
    // bound, the connections that hold the most of it end whenever another's answer needs the room.
    const Origin attacker{.address = "127.0.0.3", .receiveBufferBytes = 8 << 10};
    std::vector<std::unique_ptr<HostileClient>> attackers;
    std::vector<bool> isOpen(Links, true);
    const auto each = [&](const std::function<bool(int)>& which, const std::function<void(HostileClient&, int)>& step) {
        for (int index = 0; index < Links; ++index) {
            if (!isOpen[index] || !which(index)) continue;
            try {
                step(*attackers[index], index);
            } catch (const boost::system::system_error&) {
                isOpen[index] = false;
            }
        }
    };
    for (int made = 0; made < Links; ++made) {
        try {
            attackers.push_back(std::make_unique<HostileClient>(process.Address(), attacker));
        } catch (const boost::system::system_error&) {
            attackers.push_back(nullptr);
            isOpen[made] = false;
        }
    }
    const auto isFirst = [](int index) { return index % LinksEachAccount == 0; };
    const auto isOther = [&](int index) { return !isFirst(index); };
    const auto any = [](int) { return true; };
    std::vector<protocol::Value> secrets(Links);
    each(isFirst, [](HostileClient& client, int) { client.Socket().write(asio::buffer(R"({"id":1,"op":"signUp"})")); });
    each(isFirst, [&](HostileClient& client, int index) { secrets[index] = client.AnswerTo(1)["result"]["secret"]; });
    each(isOther, [&](HostileClient& client, int index) {
        const protocol::Value& secret = secrets[index - index % LinksEachAccount];
        client.Socket().write(asio::buffer(protocol::EncodeRequest(1, "signIn", {{"secret", secret}})));
    });
    each(isOther, [](HostileClient& client, int) { client.AnswerTo(1); });
    each(any, [&](HostileClient& client, int) {
        client.Socket().next_layer().non_blocking(true);
        asio::write(client.Socket().next_layer(), asio::buffer(MaskedFrame(gets)));
    });

    // A player of another address, who comes when the attack is under way.
    HostileClient honest(process.Address(), elsewhere);
    ASSERT_FALSE(honest.Call(protocol::EncodeRequest(1, "signIn", {{"secret", account["secret"]}})).Has("error"));

    const auto isReader = [](int index) { return index % 2 == 0; };
    std::size_t mostBytes = 0;
    const auto began = std::chrono::steady_clock::now();
    auto framedAt = began;
    std::array<char, 8 << 10> read{};
    auto readAt = began;
    // Past the ping time-out, with the time that what the clients' buffers took in earns.
    const auto until = began + real.documents.pingTimeout + real.documents.pingInterval;
    for (int tenth = 0; std::chrono::steady_clock::now() < until; ++tenth) {
        std::this_thread::sleep_for(Tenth);
        const auto now = std::chrono::steady_clock::now();
        const bool isFraming = now - framedAt >= EmptyFrameEvery;
        if (isFraming) framedAt = now;
        // By the time that has passed, however long a round took.
        const auto readEach = std::min(
            read.size(),
            static_cast<std::size_t>(std::chrono::duration<double>(now - readAt).count() * ReadBytesPerSecond));
        readAt = now;
        for (int index = 0; index < Links; ++index) {
            if (!isOpen[index]) continue;
            auto& tcp = attackers[index]->Socket().next_layer();
            boost::system::error_code error;
            if (isReader(index)) {
                tcp.read_some(asio::buffer(read.data(), readEach), error);
                if (error == asio::error::would_block) error = {};
            } else if (isFraming) {
                asio::write(tcp, asio::buffer("\x81\x80\0\0\0\0", 6), error);
            }
            if (error || attackers[index]->HasEnded()) isOpen[index] = false;
        }
        if (tenth % 10 == 0) {
            mostBytes = std::max(mostBytes, process.ResidentBytes());
            protocol::Value answer;
            try {
                answer = honest.Call(protocol::EncodeRequest(3 + tenth, "get", {{"path", ghost}}));
            } catch (const boost::system::system_error& error) {
                FAIL() << "The honest player, after " << tenth * Tenth.count() << " ms: " << error.what();
            }
            ASSERT_EQ(answer["result"]["endless"]["data"].AsText().value_or("").size(), 100'000) << "The honest player";
        }
    }
    int readersOpen = 0, silentOpen = 0;
    for (int index = 0; index < Links; ++index) (isReader(index) ? readersOpen : silentOpen) += isOpen[index];
    EXPECT_EQ(silentOpen, 0) << "Connections that read nothing outlived the ping time-out";
    EXPECT_GT(readersOpen, 0) << "No connection that read at a player's pace kept its output";
    EXPECT_LE(mostBytes, MostBytes);

    attackers.clear();
    // The memory comes back within a few rounds of the timer that gives it back.
    std::size_t left = process.ResidentBytes();
    for (int step = 0; step < 10 * Patience && left > LeftOverBytes; ++step) {
        std::this_thread::sleep_for(Pace);
        left = process.ResidentBytes();
    }
    EXPECT_LE(left, LeftOverBytes) << "at most " << mostBytes;
    RecordProperty("MostResidentBytes", std::to_string(mostBytes));
    RecordProperty("ResidentBytesAfter", std::to_string(left));
}

/// TCP's states, as the system's table of sockets numbers them.
enum class TcpState { Any = 0, LastAck = 9 };

/// What the system's send queues hold for the server's connections on `port` with `peer`, in bytes: what `ss -tn` shows
/// as their Send-Q. With a `state`, only of the sockets in it.
std::size_t SendQueueBytes(std::uint16_t port, const std::string& peer, TcpState state = TcpState::Any) {
    // The table gives an address as the hex of its 32 bits in the machine's order, and a port as the hex of its 16.
    const auto bytes = asio::ip::make_address_v4(peer).to_bytes();
    const std::string remote = fmt::format("{:02X}{:02X}{:02X}{:02X}:", bytes[3], bytes[2], bytes[1], bytes[0]);
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line);
    std::size_t held = 0;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, other, in, queues;
        fields >> slot >> local >> other >> in >> queues;
        if (std::stoul(local.substr(local.find(':') + 1), nullptr, 16) != port || !other.starts_with(remote)) continue;
        if (state != TcpState::Any && std::stoi(in, nullptr, 16) != static_cast<int>(state)) continue;
        held += std::stoul(queues.substr(0, queues.find(':')), nullptr, 16);
    }
    return held;
}

/// Gives how many of `count` connections of `origin` are signed in, with `linksEach` of them on one account.
std::vector<std::unique_ptr<HostileClient>> SignedInClients(const protocol::ServerAddress& server, const Origin& origin,
                                                            int count, int linksEach) {
    std::vector<std::unique_ptr<HostileClient>> clients;
    protocol::Value account;
    for (int made = 0; made < count; ++made) {
        auto& client = *clients.emplace_back(std::make_unique<HostileClient>(server, origin));
        if (made % linksEach == 0) {
            account = client.Call(R"({"id":1,"op":"signUp"})")["result"];
        } else {
            client.Call(protocol::EncodeRequest(1, "signIn", {{"secret", account["secret"]}}));
        }
    }
    return clients;
}

std::string Gets(const std::string& path, int count) {
    std::string requests;
    for (int id = 2; id < count + 2; ++id) requests += protocol::EncodeRequest(id, "get", {{"path", path}}) + '\n';
    return requests;
}

/// Waits until what the system holds for those connections stops changing, and gives it.
std::size_t SettledSendQueueBytes(std::uint16_t port, const std::string& peer) {
    std::size_t held = SendQueueBytes(port, peer);
    for (int step = 0; step < Patience; ++step) {
        std::this_thread::sleep_for(5 * Pace);
        const std::size_t now = SendQueueBytes(port, peer);
        if (now == held) break;
        held = now;
    }
    return held;
}

/// Rounds of connections of one address that ask for about a megabyte each, read nothing and close their side: what
/// the system still holds for them counts against their address until it has gone or they are reset.
TEST_F(HostileClients, WhatTheSystemHoldsForEndedConnectionsCountsAgainstTheirAddress) {
    constexpr std::size_t Bound = 16 << 20;
    constexpr int Rounds = 4, LinksEachRound = 64;
    // Real time-outs: only the bound resets what lingers here.
    server::Server server{{.database = folder.Path() / "lingering.sqlite"}, {.maxWaitingBytesPerAddress = Bound}};
    server.AsOperator().Set("ghosts/rival", LargestGhost());
    const std::uint16_t port = server.Address().port;
    const Origin attacker{.address = "127.0.0.3"};
    // A player behind the same address, who reads what it asks for after each round.
    HostileClient player(server.Address(), attacker);
    ASSERT_TRUE(player.Call(R"({"id":1,"op":"signUp"})")["result"].Has("uid"));
    std::vector<std::unique_ptr<HostileClient>> closed;
    std::size_t most = 0;
    for (int round = 0; round < Rounds; ++round) {
        auto links = SignedInClients(server.Address(), attacker, LinksEachRound, 8);
        for (const auto& link : links) link->Socket().write(asio::buffer(Gets("ghosts/rival", 3)));
        const std::size_t asked = SettledSendQueueBytes(port, attacker.address);
        EXPECT_LE(asked, Bound + Bound / 64) << "round " << round << ", the framing aside";
        for (const auto& link : links) {
            // Those that the bound has reset already have no side left to close.
            boost::system::error_code reset;
            link->Socket().next_layer().shutdown(asio::ip::tcp::socket::shutdown_send, reset);
        }
        const std::size_t left = SettledSendQueueBytes(port, attacker.address);
        EXPECT_LE(left, Bound + Bound / 64) << "round " << round << ", once they closed their side";
        most = std::max({most, asked, left});
        std::ranges::move(links, std::back_inserter(closed));
        const protocol::Value ghost =
            player.Call(protocol::EncodeRequest(2 + round, "get", {{"path", "ghosts/rival"}}));
        ASSERT_EQ(ghost["result"], server.AsOperator().Get("ghosts/rival")) << "The player, in round " << round;
    }
    RecordProperty("MostSendQueueBytes", std::to_string(most));
}

/// Without the bound's need of it, the socket of a connection that ended goes within its ping time-out, whether the
/// client reads what is left or not.
TEST_F(HostileClients, WhatTheSystemHoldsForAnEndedConnectionGoesWithinItsPingTimeout) {
    // The silent clients must close their side before the server gives up on their pings, and their answers must be
    // made before that: a ping time-out that a loaded machine cannot reach while they are.
    const protocol::Timeouts timeouts = protocol::Timeouts().Scaled(0.2);
    server::Server server{{.database = folder.Path() / "lingering.sqlite"}, {.timeouts = timeouts}};
    server.AsOperator().Set("ghosts/rival", LargestGhost());
    const std::uint16_t port = server.Address().port;
    const Origin silent{.address = "127.0.0.3", .receiveBufferBytes = 16 << 10}, reading{.address = "127.0.0.4"};
    auto links = SignedInClients(server.Address(), silent, 2, 2);
    for (const auto& link : links) link->Socket().write(asio::buffer(Gets("ghosts/rival", 3)));
    // A busy machine takes a while to make the answers.
    for (int step = 0; step < Patience && SendQueueBytes(port, silent.address) == 0; ++step)
        std::this_thread::sleep_for(5 * Pace);
    ASSERT_GT(SendQueueBytes(port, silent.address), 0);
    for (const auto& link : links) link->Socket().next_layer().shutdown(asio::ip::tcp::socket::shutdown_send);
    // The server has ended them for their closing, not for a time-out, and the system still holds their answers.
    for (int step = 0; step < Patience && SendQueueBytes(port, silent.address, TcpState::LastAck) == 0; ++step)
        std::this_thread::sleep_for(Pace);
    ASSERT_GT(SendQueueBytes(port, silent.address, TcpState::LastAck), 0);
    // The readers take in what is left after their side has closed, as a game that quits while its answers arrive. They
    // come only now, since they answer no pings either.
    auto readers = SignedInClients(server.Address(), reading, 2, 2);
    for (const auto& reader : readers) {
        reader->Socket().write(asio::buffer(Gets("ghosts/rival", 3)));
        reader->Socket().next_layer().shutdown(asio::ip::tcp::socket::shutdown_send);
        reader->DrainRaw();
    }
    const auto began = std::chrono::steady_clock::now();
    while (SendQueueBytes(port, silent.address) > 0 &&
           std::chrono::steady_clock::now() - began < 10 * timeouts.documents.pingTimeout) {
        for (const auto& reader : readers) reader->Wait();
    }
    const auto lasted = std::chrono::steady_clock::now() - began;
    EXPECT_EQ(SendQueueBytes(port, silent.address), 0);
    EXPECT_LE(lasted, 2 * timeouts.documents.pingTimeout + 10 * Pace);
    for (const auto& reader : readers) {
        for (int step = 0; step < Patience && reader->Wait();) ++step;
        EXPECT_FALSE(reader->Wait()) << "A reader's socket stayed open";
    }
    EXPECT_EQ(SendQueueBytes(port, reading.address), 0);
}

/// Clients on every thread of the server ask for more than a megabyte each and read none of it. The server stops, as an
/// operator stops it, within a few seconds: it waits a moment for what the system holds for them, not a ping time-out
/// for each thread. A player who reads is answered beside them, and sees the end.
TEST_F(HostileClients, AStopWaitsForNoClientThatReadsNothing) {
    // Real time-outs, against which the stop is measured.
    const protocol::Timeouts real;
    auto stopping = std::make_unique<server::Server>(server::CoreOptions{.database = folder.Path() / "stopping.sqlite"},
                                                     server::ListenerOptions{.threads = 4, .timeouts = real});
    const protocol::ServerAddress address = stopping->Address();
    stopping->AsOperator().Set("ghosts/rival", LargestGhost());
    const Origin silent{.address = "127.0.0.3"}, reading{.address = "127.0.0.4"};
    auto links = SignedInClients(address, silent, 8, 8);
    for (const auto& link : links) link->Socket().write(asio::buffer(Gets("ghosts/rival", 3)));
    for (int step = 0; step < Patience && SendQueueBytes(address.port, silent.address) == 0; ++step)
        std::this_thread::sleep_for(5 * Pace);
    ASSERT_GT(SettledSendQueueBytes(address.port, silent.address), 0);
    HostileClient player(address, reading);
    player.Call(R"({"id":1,"op":"signUp"})");
    const protocol::Value ghost = player.Call(protocol::EncodeRequest(2, "get", {{"path", "ghosts/rival"}}));
    ASSERT_EQ(ghost["result"], stopping->AsOperator().Get("ghosts/rival"));
    player.ReadMessages();

    const auto began = std::chrono::steady_clock::now();
    stopping.reset();
    const auto lasted = std::chrono::steady_clock::now() - began;
    // Loose, for a busy machine: the ping time-out is 30 s.
    EXPECT_LT(lasted, real.documents.pingTimeout / 3);
    RecordProperty("StopMilliseconds", std::to_string(std::chrono::duration_cast<milliseconds>(lasted).count()));
    for (int step = 0; step < Patience && player.Wait();) ++step;
    EXPECT_FALSE(player.Wait()) << "The player never saw the server go";
    EXPECT_EQ(SendQueueBytes(address.port, silent.address), 0);
}

/// A client on each of eight threads of the server asks for more than it takes in, and reads none of it, so that the
/// system still holds output for every connection when the server stops. Each connection, closed, lingers on for that
/// output until its thread resets it, a second on. The threads close theirs all at once, so that a stop waits out that
/// second once, and not once for each thread.
TEST_F(HostileClients, AStopClosesTheConnectionsOfAllItsThreadsAtOnce) {
    constexpr int Threads = 8;
    // Real time-outs: a connection lingers for its ping time-out.
    auto stopping = std::make_unique<server::Server>(server::CoreOptions{.database = folder.Path() / "threads.sqlite"},
                                                     server::ListenerOptions{.threads = Threads});
    const protocol::ServerAddress address = stopping->Address();
    stopping->AsOperator().Set("ghosts/rival", {{"data", std::string(200'000, 'A')}});
    // Accepted in turn, so one on each thread; each from an address of its own, so that its output shows alone.
    std::vector<std::unique_ptr<HostileClient>> links;
    std::vector<std::string> peers;
    for (int thread = 0; thread < Threads; ++thread) {
        peers.push_back(fmt::format("127.0.0.{}", 10 + thread));
        auto signedIn = SignedInClients(address, {.address = peers.back(), .receiveBufferBytes = 16 << 10}, 1, 1);
        links.push_back(std::move(signedIn.front()));
        links.back()->Socket().write(asio::buffer(Gets("ghosts/rival", 1)));
    }
    for (const std::string& peer : peers) ASSERT_GT(SettledSendQueueBytes(address.port, peer), 0) << peer;

    const auto began = std::chrono::steady_clock::now();
    stopping.reset();
    const auto lasted = std::chrono::steady_clock::now() - began;
    RecordProperty("StopMilliseconds", std::to_string(std::chrono::duration_cast<milliseconds>(lasted).count()));
    // Loose, for a busy machine, and still well short of the eight seconds of one thread after another.
    EXPECT_LT(lasted, std::chrono::seconds(3));
    for (const std::string& peer : peers) EXPECT_EQ(SendQueueBytes(address.port, peer), 0) << peer;
}

/// The state of the server's side of the client's connection, as the system's table gives it in hex.
std::string ServerSideState(std::uint16_t port, HostileClient& client) {
    const std::string remote = fmt::format(":{:04X}", client.Socket().next_layer().local_endpoint().port());
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line);
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, other, state;
        fields >> slot >> local >> other >> state;
        if (std::stoul(local.substr(local.find(':') + 1), nullptr, 16) == port && other.ends_with(remote)) return state;
    }
    return "";
}

/// The client closed its side, and the server then ended the connection and shut its own while output still waits.
constexpr std::string_view Lingering = "09";

/// Asks for the ghost `count` times, reads nothing, and closes its side once the system holds output for it: the
/// server ends the connection, and its socket lingers.
void AskAndLeave(HostileClient& client, std::uint16_t port, int count) {
    client.Socket().write(asio::buffer(Gets("ghosts/rival", count)));
    for (int step = 0; step < Patience && SendQueueBytes(port, "127.0.0.3") == 0; ++step)
        std::this_thread::sleep_for(5 * Pace);
    SettledSendQueueBytes(port, "127.0.0.3");
    client.Socket().next_layer().shutdown(asio::ip::tcp::socket::shutdown_send);
    for (int step = 0; step < 10 * Patience && ServerSideState(port, client) != Lingering; ++step)
        std::this_thread::sleep_for(Pace);
    ASSERT_EQ(ServerSideState(port, client), Lingering);
}

/// The socket of a connection that ended is counted as ended, and so it goes before the live connections of its
/// address when the address needs the room, though a player's holds more.
TEST_F(HostileClients, AtItsAddresssBoundTheSocketOfAnEndedConnectionGoesBeforeAPlayerWhoHoldsMore) {
    constexpr std::size_t Bound = 2 << 20;
    // Real time-outs: the socket would linger for half a minute.
    server::Server own{{.database = folder.Path() / "first.sqlite"}, {.maxWaitingBytesPerAddress = Bound}};
    own.AsOperator().Set("ghosts/rival", LargestGhost());
    const std::uint16_t port = own.Address().port;
    auto links = SignedInClients(own.Address(), {.address = "127.0.0.3", .receiveBufferBytes = 16 << 10}, 3, 3);
    HostileClient &gone = *links[0], &player = *links[1], &newcomer = *links[2];
    AskAndLeave(gone, port, 1);

    // A player on a slow link has three ghosts on their way, and one behind the same address asks for one after
    // another until the address has no room for them.
    player.Socket().write(asio::buffer(Gets("ghosts/rival", 3)));
    SettledSendQueueBytes(port, "127.0.0.3");
    const auto hasOneEnded = [&] { return gone.HasEnded() || player.HasEnded(); };
    for (int asked = 0; asked < 4 && !hasOneEnded(); ++asked) {
        newcomer.Socket().write(asio::buffer(protocol::EncodeRequest(2 + asked, "get", {{"path", "ghosts/rival"}})));
        // Time for the answer to be made; the next one is asked for only when this one made no room.
        for (int step = 0; step < Patience && !hasOneEnded(); ++step) std::this_thread::sleep_for(Pace);
    }
    EXPECT_TRUE(gone.HasEnded()) << "The ended connection's socket was not reset";
    ASSERT_FALSE(player.HasEnded()) << "The player was cut, and not the ended connection";
    const protocol::Value ghost = own.AsOperator().Get("ghosts/rival");
    for (int id = 2; id < 5; ++id) EXPECT_EQ(player.AnswerTo(id)["result"], ghost) << "answer " << id;
}

/// A server that stops resets the socket of a connection that ended rather than wait out its ping time-out.
TEST_F(HostileClients, AStopResetsTheSocketOfAnEndedConnectionAtOnce) {
    // Time-outs four times the real ones: the socket would linger for two minutes.
    const auto timeouts = protocol::Timeouts().Scaled(4);
    auto own = std::make_unique<server::Server>(server::CoreOptions{.database = folder.Path() / "stop.sqlite"},
                                                server::ListenerOptions{.timeouts = timeouts});
    own->AsOperator().Set("ghosts/rival", LargestGhost());
    const std::uint16_t port = own->Address().port;
    auto links = SignedInClients(own->Address(), {.address = "127.0.0.3", .receiveBufferBytes = 16 << 10}, 1, 1);
    AskAndLeave(*links[0], port, 3);

    std::thread stopping([&] { own.reset(); });
    const ScopeExit joined([&] { stopping.join(); });
    // A quarter of the time that it would linger is all the patience that a busy machine needs.
    const auto began = std::chrono::steady_clock::now();
    while (!links[0]->HasEnded() && std::chrono::steady_clock::now() - began < timeouts.documents.pingTimeout / 4)
        std::this_thread::sleep_for(Pace);
    EXPECT_TRUE(links[0]->HasEnded()) << "The stop waited for the socket that lingered";
    EXPECT_EQ(SendQueueBytes(port, "127.0.0.3"), 0);
}

/// Signed-in connections that each send more than half of a message of 1 MiB less a byte, so that its buffer is one of
/// 1 MiB, and then add to it at one and a half times the least pace that keeps them, by the time that has passed, on a
/// thread of their own. Between rounds the thread also runs `alongside`.
class LongMessages {
public:
    LongMessages(
        const protocol::ServerAddress& server, const std::vector<std::string>& addresses, int each,
        double leastBytesPerSecond, std::function<void(int round)> alongside = [](int) {})
        : _addresses(addresses), _each(each), _alongside(std::move(alongside)) {
        std::vector<unsigned char> opening = HalfOfALongMessage();
        opening.resize(opening.size() + OpeningExtraBytes, 'x');
        for (const std::string& address : addresses) {
            for (auto& link : SignedInClients(server, {.address = address}, each, LinksEachAccount)) {
                try {
                    asio::write(link->Socket().next_layer(), asio::buffer(opening));
                    link->Socket().next_layer().non_blocking(true);
                } catch (const boost::system::system_error&) {
                    link.reset();
                }
                _links.push_back(std::move(link));
            }
        }
        _thread = std::thread([this, leastBytesPerSecond] { AddToThem(1.5 * leastBytesPerSecond); });
    }

    ~LongMessages() { Stop(); }

    void Stop() {
        _isGoingOn = false;
        if (_thread.joinable()) _thread.join();
    }

    /// How many of that address's connections are still open.
    int OpenOf(const std::string& address) const {
        const auto first = std::ranges::find(_addresses, address) - _addresses.begin();
        int open = 0;
        for (int index = 0; index < _each; ++index) {
            const auto& link = _links[first * _each + index];
            open += link && !link->HasEnded() ? 1 : 0;
        }
        return open;
    }

    /// Each message holds so much, and 1 MiB once it has more than half of that.
    static constexpr std::size_t OpeningBytes = (512 << 10) + (8 << 10), HeldBytes = 1 << 20;

private:
    static constexpr std::size_t OpeningExtraBytes = 8 << 10, MostAddedBytes = (1 << 20) - OpeningBytes - (8 << 10);
    static constexpr int LinksEachAccount = 5;

    void AddToThem(double bytesPerSecond) {
        const std::string bytes(8 << 10, 'x');
        std::size_t added = 0;
        auto sentAt = std::chrono::steady_clock::now();
        for (int round = 0; _isGoingOn; ++round) {
            std::this_thread::sleep_for(5 * Pace);
            const auto now = std::chrono::steady_clock::now();
            const auto earned = bytesPerSecond * std::chrono::duration<double>(now - sentAt).count();
            const std::size_t adding =
                std::min({bytes.size(), MostAddedBytes - added, static_cast<std::size_t>(earned)});
            sentAt = now;
            added += adding;
            for (const auto& link : _links) {
                boost::system::error_code ignored;
                if (link && !link->HasEnded())
                    link->Socket().next_layer().write_some(asio::buffer(bytes, adding), ignored);
            }
            _alongside(round);
        }
    }

    const std::vector<std::string> _addresses;
    const int _each;
    const std::function<void(int)> _alongside;
    std::vector<std::unique_ptr<HostileClient>> _links;
    std::atomic<bool> _isGoingOn = true;
    std::thread _thread;
};

/// Connections of three addresses that hold most of a long message each and add to it at the pace that keeps them:
/// what is still arriving counts against their addresses and the server, while an upload elsewhere at the least pace
/// that the server promises, and players behind an attacker's address, go on.
TEST_F(HostileClients, MessagesStillArrivingCountAgainstTheirAddressAndTheServer) {
    constexpr std::size_t PerAddress = 8 << 20, Whole = 16 << 20;
    constexpr int LinksEach = 12, PlayersAtTheEdge = 4;
    constexpr double TimeoutScale = 0.1, LeastBytesPerSecond = 2048 / TimeoutScale;
    const std::vector<std::string> addresses = {"127.0.0.3", "127.0.0.4", "127.0.0.5"};
    server::Server server{{.database = folder.Path() / "arriving.sqlite"},
                          {.maxWaitingBytesPerAddress = PerAddress,
                           .maxBufferedBytes = Whole,
                           .timeouts = protocol::Timeouts().Scaled(TimeoutScale)}};
    auto players = SignedInClients(server.Address(), {.address = addresses[0]}, PlayersAtTheEdge, 1);
    int playersCut = 0;
    LongMessages attack(server.Address(), addresses, LinksEach, LeastBytesPerSecond, [&](int round) {
        for (auto& player : players) {
            if (!player) continue;
            try {
                player->Call(protocol::EncodeRequest(2 + round, "get", {{"path", "config/a"}}));
            } catch (const boost::system::system_error&) {
                player.reset();
                ++playersCut;
            }
        }
    });

    const PacedProxy link(server.Address(), LeastBytesPerSecond);
    const auto uploader = SignedIn(link.Address().Url(), "slow");
    const std::string path = "users/" + UidOf(*uploader) + "/global/shop";
    const std::string blob(128 << 10, 'x');
    EXPECT_EQ(Outcome(uploader->Documents().Set(path, {{"blob", blob}})), "OK") << "The upload elsewhere";
    attack.Stop();

    EXPECT_EQ(server.AsOperator().Get(path)["blob"].AsText().value_or("").size(), blob.size());
    EXPECT_EQ(playersCut, 0) << "Players behind an attacker's address were cut";
    int allOpen = 0;
    for (const std::string& address : addresses) {
        EXPECT_LE(attack.OpenOf(address), static_cast<int>(PerAddress / LongMessages::HeldBytes)) << address;
        allOpen += attack.OpenOf(address);
    }
    EXPECT_LE(allOpen, static_cast<int>(Whole / LongMessages::HeldBytes));
    EXPECT_GT(allOpen, 0) << "The bound cut every message, not the ones beyond it";
}

/// Players behind one address who each hold a long message at its bound, more than any other address holds in all,
/// beside connections of other addresses that each ask for much and read nothing: at the whole server's bound, those
/// that hold the most for each connection end, and the players keep their uploads.
TEST_F(HostileClients, AtTheServersBoundACrowdBehindOneAddressKeepsItsUploadsBesideAddressesThatPileUp) {
    constexpr std::size_t Whole = 16 << 20;
    constexpr int Players = 10, Hoarders = 4;
    constexpr double TimeoutScale = 0.1, LeastBytesPerSecond = 2048 / TimeoutScale;
    server::Server server{{.database = folder.Path() / "crowd.sqlite"},
                          {.maxBufferedBytes = Whole, .timeouts = protocol::Timeouts().Scaled(TimeoutScale)}};
    server.AsOperator().Set("ghosts/rival", LargestGhost());
    const std::size_t ghostBytes = protocol::ToJson(LargestGhost()).size();
    const std::string crowd = "127.0.0.3";
    LongMessages uploads(server.Address(), {crowd}, Players, LeastBytesPerSecond);

    std::vector<std::unique_ptr<HostileClient>> hoarders;
    for (int made = 0; made < Hoarders; ++made) {
        const Origin from{.address = fmt::format("127.0.1.{}", made + 1), .receiveBufferBytes = 16 << 10};
        auto& hoarder = hoarders.emplace_back(std::move(SignedInClients(server.Address(), from, 1, 1).front()));
        hoarder->Socket().write(asio::buffer(Gets("ghosts/rival", 7)));
    }
    // Each hoarder that keeps its output holds nearly all of it, in what the players leave of the server. Whenever the
    // server is full, some hoarder holds more than a player does, however their answers interleave.
    const auto most = static_cast<long>((Whole - Players * LongMessages::HeldBytes) / (7 * ghostBytes - (64 << 10)));
    const auto open = [&] {
        return std::ranges::count_if(hoarders, [](const auto& hoarder) { return !hoarder->HasEnded(); });
    };
    for (int step = 0; step < 4 * Patience && open() > most; ++step) std::this_thread::sleep_for(Pace);
    EXPECT_LE(open(), most) << "of " << Hoarders << " that asked for much";
    HostileClient elsewhere(server.Address(), {.address = "127.0.0.2"});
    ASSERT_TRUE(elsewhere.Call(R"({"id":1,"op":"signUp"})")["result"].Has("uid"));
    EXPECT_EQ(elsewhere.Call(protocol::EncodeRequest(2, "get", {{"path", "ghosts/rival"}}))["result"],
              server.AsOperator().Get("ghosts/rival"));
    EXPECT_EQ(uploads.OpenOf(crowd), Players) << "Uploads of the players behind one address were cut";
}

/// Two saves of the largest document that waited together, in one message just under its bound: the last growth of
/// its buffer takes what the server counts for it, not twice what it holds.
TEST_F(HostileClients, AMessageAtItsBoundTakesNoMoreMemoryThanItsBufferCounts) {
    constexpr std::size_t MostBytes = protocol::MaxRequestBytes(protocol::Channel::Documents);
    HostileClient player(server.Address());
    const protocol::Value account = player.Call(R"({"id":1,"op":"signUp"})")["result"];
    const std::string path = "users/" + *account["uid"].AsText() + "/global/shop";
    const auto save = [&](int id, std::size_t blobBytes) {
        const Map writes = {{"writes", protocol::EncodeWrites(
                                           WriteBatch().Set(path, {{"blob", std::string(blobBytes, 'x')}}).Writes())}};
        return protocol::EncodeRequest(id, "commit", writes);
    };
    // Within the last KiB of the bound, each document within its own.
    const std::size_t blobBytes = (MostBytes - (1 << 10)) / 2 - (save(2, 0).size() + 1);
    const std::string saves = save(2, blobBytes) + '\n' + save(3, blobBytes);
    ASSERT_GT(saves.size(), MostBytes - (2 << 10));
    ASSERT_LE(blobBytes + path.size() + 11, 512 << 10);
    protocol::Value first, second;
    const std::size_t largest = LargestAllocation([&] {
        player.Socket().write(asio::buffer(saves));
        first = player.AnswerTo(2);
        second = player.AnswerTo(3);
    });
    EXPECT_FALSE(first.Has("error")) << first;
    EXPECT_FALSE(second.Has("error")) << second;
    EXPECT_EQ(server.AsOperator().Get(path)["blob"].AsText().value_or("").size(), blobBytes);
    EXPECT_LE(largest, MostBytes + (4 << 10));
}

/// 990 connections of one address that each hold most of a long message and add to it at the pace that keeps them,
/// beside an upload elsewhere at the least pace. The server runs in a process of its own, so that its memory is its
/// own to measure.
TEST_F(HostileClients, OneAddressOfLongMessagesHoldsLittleOfTheServersMemory) {
    if (ServerProcess::KeepsFreedMemory()) GTEST_SKIP() << MeasuredAlone;
    constexpr int Links = 990;
    constexpr std::size_t MostBytes = 500 << 20;
    constexpr double TimeoutScale = 0.1, LeastBytesPerSecond = 2048 / TimeoutScale;
    ServerProcess process(folder.Path() / "long.sqlite", {"--timeout-scale", std::to_string(TimeoutScale)},
                          CountOwnMemory);
    std::size_t mostBytes = 0;
    LongMessages attack(process.Address(), {"127.0.0.3"}, Links, LeastBytesPerSecond,
                        [&](int) { mostBytes = std::max(mostBytes, process.ResidentBytes()); });

    const PacedProxy link(process.Address(), LeastBytesPerSecond);
    const auto uploader = SignedIn(link.Address().Url(), "slow");
    const std::string path = "users/" + UidOf(*uploader) + "/global/shop";
    const std::string blob(128 << 10, 'x');
    EXPECT_EQ(Outcome(uploader->Documents().Set(path, {{"blob", blob}})), "OK") << "The upload elsewhere";
    attack.Stop();
    EXPECT_GT(attack.OpenOf("127.0.0.3"), 0) << "The bound cut every message, not the ones beyond it";
    EXPECT_LE(mostBytes, MostBytes);
    RecordProperty("MostResidentBytes", std::to_string(mostBytes));
}

/// Connections of one address that ask for much and read nothing, more of them in each round, and others of it that
/// top up what waits with small answers, beside 100 players behind the same address who read: at the address's bound,
/// the connections that hold the most of it end, not the players whose next answer happens not to fit.
TEST_F(HostileClients, AtAnAddresssBoundTheConnectionsThatHoldTheMostEnd) {
    constexpr std::size_t Bound = 16 << 20;
    constexpr int Players = 100, Rounds = 10, HoardersEachRound = 2, TopUps = 4, MostCut = 5;
    // Real time-outs: only the bound ends a connection here.
    server::Server server{{.database = folder.Path() / "crowded.sqlite"}, {.maxWaitingBytesPerAddress = Bound}};
    server.AsOperator().Set("ghosts/rival", LargestGhost());
    const auto ghostOf = [](std::size_t bytes) {
        return Map{{"endless", Map{{"score", 1}, {"data", std::string(bytes, 'A')}}}};
    };
    server.AsOperator().Set("ghosts/small", ghostOf(20'000));
    server.AsOperator().Set("ghosts/tiny", ghostOf(1'000));
    const Origin shared{.address = "127.0.0.3"}, reading{.address = shared.address, .receiveBufferBytes = 16 << 10};
    auto players = SignedInClients(server.Address(), shared, Players, 1);

    std::vector<std::unique_ptr<HostileClient>> hoarders, topUps;
    int cut = 0;
    for (int round = 0; round < Rounds; ++round) {
        for (auto& more : SignedInClients(server.Address(), reading, HoardersEachRound, HoardersEachRound)) {
            more->Socket().write(asio::buffer(Gets("ghosts/rival", 7)));
            hoarders.push_back(std::move(more));
        }
        std::erase_if(topUps, [](const auto& topUp) { return topUp->HasEnded(); });
        for (auto& more : SignedInClients(server.Address(), reading, TopUps - static_cast<int>(topUps.size()), TopUps))
            topUps.push_back(std::move(more));
        for (const auto& topUp : topUps) {
            boost::system::error_code ended;
            asio::write(topUp->Socket().next_layer(), asio::buffer(MaskedFrame(Gets("ghosts/tiny", 50))), ended);
        }
        for (auto& player : players) {
            if (!player) continue;
            try {
                const protocol::Value ghost =
                    player->Call(protocol::EncodeRequest(2 + round, "get", {{"path", "ghosts/small"}}));
                EXPECT_TRUE(ghost["result"].Has("endless")) << ghost;
            } catch (const boost::system::system_error&) {
                player.reset();
                ++cut;
            }
        }
    }
    EXPECT_LE(cut, MostCut) << "of " << Players << " players behind the attacker's address";
    // Each that keeps its output holds nearly 3 MB of it.
    const auto most = static_cast<long>(Bound / (5 << 19));
    const auto open = [&] {
        return std::ranges::count_if(hoarders, [](const auto& hoarder) { return !hoarder->HasEnded(); });
    };
    for (int step = 0; step < Patience && open() > most; ++step) std::this_thread::sleep_for(Pace);
    EXPECT_LE(open(), most) << "of " << hoarders.size() << " that asked for much";
}

} // namespace
} // namespace tendrio::cloud
