#include <fstream>
#include <future>
#include <optional>
#include <sstream>
#include <thread>

#include <arpa/inet.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "protocol/Messages.h"
#include "server/net/Listener.h"

namespace tendrio::server {
namespace {

using protocol::Channel;
using protocol::Link;
using testing::StartsWith;

constexpr std::size_t KiB = 1 << 10, MiB = 1 << 20;

/// A bare TCP connection, which reads only when it is told to.
class Peer {
public:
    explicit Peer(const Listener& listener) {
        const sockaddr_in address{AF_INET, htons(listener.Address().port), {htonl(INADDR_LOOPBACK)}, {}};
        const int window = 64 * KiB;
        setsockopt(_socket, SOL_SOCKET, SO_RCVBUF, &window, sizeof window);
        EXPECT_EQ(connect(_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    }
    Peer(const Peer&) = delete;
    ~Peer() { close(_socket); }

    /// Asks for a WebSocket. Gives the head of the answer, which is empty when the server hangs up instead.
    std::string Upgrade(Channel channel, std::string_view extraHeader = {}) {
        const std::string request = fmt::format(
            "GET {} HTTP/1.1\r\nHost: game\r\nConnection: Upgrade\r\nUpgrade: websocket\r\n{}"
            "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: AAAAAAAAAAAAAAAAAAAAAA==\r\n\r\n",
            protocol::TargetOf(channel), extraHeader);
        send(_socket, request.data(), request.size(), MSG_NOSIGNAL);
        std::string head;
        for (char next = 0; !head.ends_with("\r\n\r\n") && recv(_socket, &next, 1, 0) == 1;) head += next;
        return head;
    }

    /// Whether that much comes before the connection ends.
    bool Receives(std::size_t bytes) {
        std::vector<char> buffer(64 * KiB);
        while (bytes > 0) {
            const ssize_t count = recv(_socket, buffer.data(), std::min(bytes, buffer.size()), 0);
            if (count <= 0) return false;
            bytes -= count;
        }
        return true;
    }

    /// What the system holds of the server's output to this side, as the table of connections gives its send queue.
    std::size_t ServerHolds(const Listener& listener) {
        sockaddr_in own{};
        socklen_t size = sizeof own;
        getsockname(_socket, reinterpret_cast<sockaddr*>(&own), &size);
        const std::string local = fmt::format(":{:04X}", listener.Address().port);
        const std::string remote = fmt::format(":{:04X}", ntohs(own.sin_port));
        std::ifstream table("/proc/net/tcp");
        std::string line;
        std::getline(table, line);
        while (std::getline(table, line)) {
            std::istringstream fields(line);
            std::string slot, from, to, state, queues;
            fields >> slot >> from >> to >> state >> queues;
            if (from.ends_with(local) && to.ends_with(remote))
                return std::stoul(queues.substr(0, queues.find(':')), nullptr, 16);
        }
        return 0;
    }

    /// How much comes before the server's side closes; nothing when it resets the connection instead.
    std::optional<std::size_t> ReadToTheEnd() {
        std::vector<char> buffer(64 * KiB);
        std::size_t read = 0;
        for (ssize_t count = 1; count > 0; read += count) {
            count = recv(_socket, buffer.data(), buffer.size(), 0);
            if (count < 0) return std::nullopt;
        }
        return read;
    }

    /// Closes its side, though it has read nothing.
    void Leave() { shutdown(_socket, SHUT_WR); }

    /// Whether the server resets the connection within `patience`, while this side still reads nothing.
    bool IsReset(std::chrono::milliseconds patience) {
        pollfd watched{_socket, 0, 0};
        return poll(&watched, 1, static_cast<int>(patience.count())) == 1 && (watched.revents & POLLERR) != 0;
    }

private:
    const int _socket = socket(AF_INET, SOCK_STREAM, 0);
};

/// Ignores what clients say.
struct DeafEndpoint : protocol::Endpoint {
    struct DeafLink : Link {
        void Send(std::string) override {}
        void Close() override {}
    };

    std::shared_ptr<Link> Connect(Channel, std::shared_ptr<Link> client) override {
        if (!std::exchange(_hasClient, true)) firstClient.set_value(client);
        return std::make_shared<DeafLink>();
    }

    std::promise<std::weak_ptr<Link>> firstClient;

private:
    bool _hasClient = false;
};

constexpr char Accepted[] = "HTTP/1.1 101";

/// Its one client's link is closed when the connection ends, as a session's is; `closesAgainElsewhere` has another
/// thread close that link once more meanwhile, after its end and before its socket lingers.
struct ClosingEndpoint : protocol::Endpoint {
    struct Receiver : Link {
        void Send(std::string) override {}
        void Close() override {
            const std::shared_ptr<Link> link = client.lock();
            if (!link) return;
            link->Close();
            if (closesAgainElsewhere) std::thread([link] { link->Close(); }).join();
        }

        std::weak_ptr<Link> client;
        bool closesAgainElsewhere = false;
    };

    std::shared_ptr<Link> Connect(Channel, std::shared_ptr<Link> link) override {
        receiver->client = link;
        firstClient.set_value(link);
        return receiver;
    }

    std::shared_ptr<Receiver> receiver = std::make_shared<Receiver>();
    std::promise<std::weak_ptr<Link>> firstClient;
};

/// Whether a client that reads nothing until all of it has been sent still gets all of it.
bool SurvivesUnread(Channel channel, std::size_t bytes) {
    DeafEndpoint endpoint;
    const Listener listener(endpoint, {});
    Peer peer(listener);
    EXPECT_THAT(peer.Upgrade(channel), StartsWith(Accepted));

    const std::shared_ptr<Link> client(endpoint.firstClient.get_future().get());
    const std::string message(64 * KiB, 'x');
    for (std::size_t sent = 0; sent < bytes; sent += message.size()) client->Send(message);
    return peer.Receives(bytes);
}

TEST(Listener, DropsAClientThatLetsTooMuchOutputPileUp) {
    constexpr std::size_t MoreThanTheKernelHolds = 16 * MiB;
    for (const auto& [channel, limit] : {std::pair(Channel::Rooms, 1 * MiB), std::pair(Channel::Documents, 4 * MiB)}) {
        EXPECT_TRUE(SurvivesUnread(channel, limit)) << limit;
        EXPECT_FALSE(SurvivesUnread(channel, limit + MoreThanTheKernelHolds)) << limit;
    }
}

/// A connection that ends while the system still holds its output lingers until a player has read it; closing it again
/// resets it, even when that close comes while it is still ending.
TEST(Listener, ResetsAnEndingConnectionThatIsClosedAgain) {
    // Time-outs four times the real ones: a socket would linger for minutes.
    const protocol::Timeouts timeouts = protocol::Timeouts().Scaled(4);
    constexpr std::size_t Output = 512 * KiB;
    for (const bool closesAgain : {false, true}) {
        ClosingEndpoint endpoint;
        endpoint.receiver->closesAgainElsewhere = closesAgain;
        const Listener listener(endpoint, {.signInTimeout = std::chrono::minutes(10), .timeouts = timeouts});
        Peer peer(listener);
        ASSERT_THAT(peer.Upgrade(Channel::Documents), StartsWith(Accepted));
        const std::shared_ptr<Link> client(endpoint.firstClient.get_future().get());
        const std::string message(64 * KiB, 'x');
        for (std::size_t sent = 0; sent < Output; sent += message.size()) client->Send(message);

        // Once this side's window is full, the system holds the rest for it until it reads, and the end that follows
        // finds the output still there. The bound only turns a hang into a failure.
        for (int step = 0; step < 10'000 && peer.ServerHolds(listener) < 64 * KiB; ++step)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_GE(peer.ServerHolds(listener), 64 * KiB);
        peer.Leave();
        if (closesAgain) {
            EXPECT_TRUE(peer.IsReset(timeouts.documents.pingTimeout / 4)) << "The socket lingered";
        } else {
            // What the system held goes out, and what still waited in the server went with the end.
            EXPECT_THAT(peer.ReadToTheEnd(), testing::Optional(testing::Ge(64 * KiB)))
                << "The socket was reset though it was closed only once";
        }
    }
}

TEST(Listener, TurnsAwayConnectionsBeyondItsLimitUntilOneLeaves) {
    DeafEndpoint endpoint;
    const Listener listener(endpoint, {.maxConnections = 2});
    std::optional<Peer> silent(listener);
    Peer player(listener);
    EXPECT_EQ(Peer(listener).Upgrade(Channel::Documents), "");
    EXPECT_THAT(player.Upgrade(Channel::Documents), StartsWith(Accepted));

    silent.reset();
    // The listener hears of the leaving a moment later. The bound only turns a hang into a failure.
    std::string answer;
    for (int attempt = 0; attempt < 1000 && answer.empty(); ++attempt) answer = Peer(listener).Upgrade(Channel::Rooms);
    EXPECT_THAT(answer, StartsWith(Accepted));
}

TEST(Listener, RefusesWebPages) {
    DeafEndpoint endpoint;
    const Listener listener(endpoint, {});
    EXPECT_THAT(Peer(listener).Upgrade(Channel::Documents, "Origin: https://evil.example\r\n"),
                StartsWith("HTTP/1.1 404"));
}

} // namespace
} // namespace tendrio::server
