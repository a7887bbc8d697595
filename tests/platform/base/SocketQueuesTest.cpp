#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/base/SocketQueues.h"

namespace tendrio {
namespace {

/// Both ends of a TCP connection on loopback.
struct Connected {
    Connected() {
        const int listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof(address);
        EXPECT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), size), 0);
        EXPECT_EQ(listen(listener, 1), 0);
        EXPECT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size), 0);
        sender = socket(AF_INET, SOCK_STREAM, 0);
        EXPECT_EQ(connect(sender, reinterpret_cast<sockaddr*>(&address), size), 0);
        receiver = accept(listener, nullptr, nullptr);
        close(listener);
    }
    ~Connected() {
        close(sender);
        close(receiver);
    }

    int sender = -1, receiver = -1;
};

TEST(SocketQueues, CountWhatTheOtherSideTakesAndNothingWhereTheSystemCannotSay) {
    Connected link;
    AcknowledgedBytes acknowledged;
    acknowledged.Mark(link.sender);
    const std::string bytes(1000, 'x');
    ASSERT_EQ(write(link.sender, bytes.data(), bytes.size()), 1000);
    // Loopback acknowledges at once, though not within the call.
    std::uint64_t taken = 0;
    for (int look = 0; look < 1000 && taken == 0; ++look) {
        taken = acknowledged.TakenSinceMark(link.sender);
        if (taken == 0) usleep(1000);
    }
    EXPECT_EQ(taken, 1000);
    EXPECT_EQ(BytesUnacknowledged(link.sender), 0);

    // The same descriptor, now of a socket that has no TCP counts: after a mark of many bytes, none is taken.
    ASSERT_EQ(write(link.sender, bytes.data(), bytes.size()), 1000);
    usleep(10'000);
    acknowledged.Mark(link.sender);
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    ASSERT_EQ(dup2(pair[0], link.sender), link.sender);
    EXPECT_EQ(acknowledged.TakenSinceMark(link.sender), 0);
    EXPECT_EQ(acknowledged.TakenSinceMark(link.sender), 0);
    close(pair[0]);
    close(pair[1]);
}

} // namespace
} // namespace tendrio
