#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace tendrio {

/// What the system holds of a TCP socket's output, by the socket's descriptor. Counts are in bytes on the wire, framing
/// and encryption included.

/// What waits in the socket's send buffer: not yet sent, or sent and not yet acknowledged. None where the system does
/// not say.
std::optional<std::size_t> BytesUnacknowledged(int socket);

/// What the other side has taken in, from one look to the next. A link that is slow acknowledges at its own pace,
/// while one that reads nothing stops once its buffers are full. Where the system cannot say, nothing counts as taken.
class AcknowledgedBytes {
public:
    /// Takes the count as it stands, to measure from.
    void Mark(int socket);
    /// The bytes acknowledged since the last look, which becomes the new mark.
    std::uint64_t TakenSinceMark(int socket);

private:
    std::optional<std::uint64_t> _mark;
};

} // namespace tendrio
