#include <future>

#include <arpa/inet.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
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
