#pragma once

#include <chrono>
#include <stdexcept>

#include "protocol/Link.h"

namespace tendrio::protocol {

/// How long one side of a WebSocket waits for the other.
///
/// A message that is arriving at least a KiB per `perArrivingKiB` is progress: its bytes stand in for answers to
/// pings, which may wait behind it, and move its own deadline on. Less than that, or a pause, runs the clocks down as
/// if nothing came, so a client that trickles is cut as one that is silent.
struct LinkTimeouts {
    using Duration = std::chrono::milliseconds;

    /// A ping goes out this often, whatever else arrives. With zero, one goes out only after half of `idle` without
    /// anything arriving, and anything that arrives counts as its answer.
    Duration pingInterval;
    /// With pings of this side's own: so long without an answer to one, or a whole message, ends the connection.
    /// Pings of the other side's own, and bytes that make no progress, do not count.
    Duration pingTimeout;
    /// A message that has begun ends the connection when it has made no progress for this long; zero for no bound.
    Duration wholeMessage;
    /// Without pings of this side's own: nothing at all arriving for this long ends the connection.
    Duration idle;
    /// How much longer each KiB of a message that is arriving keeps both clocks going.
    Duration perArrivingKiB;

    LinkTimeouts Scaled(double factor) const {
        const auto scale = [factor](Duration duration) {
            return std::chrono::duration_cast<Duration>(duration * factor);
        };
        return {scale(pingInterval), scale(pingTimeout), scale(wholeMessage), scale(idle), scale(perArrivingKiB)};
    }
};

/// The time-outs of both channels. A rival must learn of a dead link well before the game's own ten seconds of
/// silence have passed, so rooms are quicker.
struct Timeouts {
    /// The slowest link that is still a player's: 2 KiB/s. The largest document comes over 64 kbit/s well above it.
    static constexpr std::chrono::milliseconds PerArrivingKiB{500};
    /// How far `Scaled` may go: below, connections end right after their handshakes; above, never.
    static constexpr double MinScale = 0.01;
    static constexpr double MaxScale = 100;

    LinkTimeouts documents{std::chrono::seconds(15), std::chrono::seconds(30), std::chrono::seconds(30),
                           std::chrono::seconds(30), PerArrivingKiB};
    /// Rooms ping on the server's clock too, so that a client's own pings hold no connection. They take 16 KiB at most
    /// in a message.
    LinkTimeouts rooms{std::chrono::milliseconds(2500), std::chrono::seconds(5), std::chrono::seconds(5),
                       std::chrono::seconds(5), PerArrivingKiB};

    const LinkTimeouts& For(Channel channel) const { return channel == Channel::Rooms ? rooms : documents; }

    static bool IsScale(double factor) { return factor >= MinScale && factor <= MaxScale; }

    /// All of them shorter, for tests, or longer. Throws `std::out_of_range` for a factor that is no `IsScale`.
    Timeouts Scaled(double factor) const {
        if (!IsScale(factor)) throw std::out_of_range("the time-outs cannot be scaled so far");
        return {documents.Scaled(factor), rooms.Scaled(factor)};
    }

    /// For a client, which has its own server to trust: a large answer may come slowly, and keeps the link alive.
    static Timeouts ForClient() {
        const Timeouts server;
        return {{{}, {}, {}, server.documents.idle, {}}, {{}, {}, {}, server.rooms.idle, {}}};
    }
};

} // namespace tendrio::protocol
