#include "protocol/socket/Acknowledged.h"

// The system's own description of the connection: the C library's copy of it stops before the count of bytes.
#include <cstddef>

#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace tendrio::protocol {

std::optional<std::uint64_t> BytesAcknowledged(int socket) {
    tcp_info info{};
    socklen_t size = sizeof(info);
    if (getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &size) != 0) return std::nullopt;
    if (size < offsetof(tcp_info, tcpi_bytes_acked) + sizeof(info.tcpi_bytes_acked)) return std::nullopt;
    return info.tcpi_bytes_acked;
}

} // namespace tendrio::protocol
