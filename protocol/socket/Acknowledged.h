#pragma once

#include <cstdint>
#include <optional>

namespace tendrio::protocol {

/// How many bytes the other side of a TCP socket has acknowledged since it connected, framing and encryption included,
/// as the system counts them; none where the system does not say. Those are the bytes that it has taken: a link that
/// is slow delivers them at its own pace, while one that reads nothing stops acknowledging once its buffers are full.
std::optional<std::uint64_t> BytesAcknowledged(int socket);

} // namespace tendrio::protocol
