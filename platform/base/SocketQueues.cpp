/*
 * Asks the kernel about a TCP socket: the bytes still queued for output, and the running total
 * that the other side has acknowledged. AcknowledgedBytes turns that total into differences
 * between looks.
 */
#include "platform/base/SocketQueues.h"

#include <utility>

// The system's own description of the connection: the C library's copy of it stops before the count of bytes.
#include <linux/sockios.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

namespace tendrio {
namespace {

std::optional<std::uint64_t> BytesAcknowledged(int socket) {
    tcp_info info{};
    socklen_t size = sizeof(info);
    if (getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &size) != 0) return std::nullopt;
    // The kernel writes back how much it filled in; an older one may stop short of this field.
    if (size < offsetof(tcp_info, tcpi_bytes_acked) + sizeof(info.tcpi_bytes_acked)) return std::nullopt;
    return info.tcpi_bytes_acked;
}

} // namespace

std::optional<std::size_t> BytesUnacknowledged(int socket) {
    int bytes = 0;
    if (ioctl(socket, SIOCOUTQ, &bytes) != 0 || bytes < 0) return std::nullopt;
    return static_cast<std::size_t>(bytes);
}

void AcknowledgedBytes::Mark(int socket) {
    _mark = BytesAcknowledged(socket);
}

std::uint64_t AcknowledgedBytes::TakenSinceMark(int socket) {
    const std::optional<std::uint64_t> now = BytesAcknowledged(socket);
    // A failed look also replaces the mark, so the next one gives 0 too.
    const std::optional<std::uint64_t> before = std::exchange(_mark, now);
    // The counts are unsigned, so a lower one would wrap round to a huge difference.
    if (!now || !before || *now < *before) return 0;
    return *now - *before;
}

} // namespace tendrio
