#pragma once

#include <chrono>

#include "protocol/Link.h"

namespace tendrio::protocol {

/// How long one side of a WebSocket waits for the other.
struct LinkTimeouts {
    using Duration = std::chrono::milliseconds;

    /// A ping goes out this often, whatever else arrives. With zero, one goes out only after half of `idle` without
    /// anything arriving, and anything that arrives counts as its answer.
    Duration pingInterval;
    /// So long without an answer to any ping ends the connection. Bytes of anything else do not count.
    Duration pingTimeout;
    /// A message, once it has begun, must have arrived whole within this; zero for no bound.
    Duration wholeMessage;
    /// Nothing at all arriving for this long ends the connection.
    Duration idle;

    LinkTimeouts Scaled(double factor) const {
        const auto scale = [factor](Duration duration) {
            return std::chrono::duration_cast<Duration>(duration * factor);
        };
        return {scale(pingInterval), scale(pingTimeout), scale(wholeMessage), scale(idle)};
    }
};

/// The time-outs of both channels. A rival must learn of a dead link well before the game's own ten seconds of
/// silence have passed, so rooms are quicker.
struct Timeouts {
    LinkTimeouts documents{std::chrono::seconds(15), std::chrono::seconds(30), std::chrono::seconds(30),
                           std::chrono::seconds(30)};
    /// Rooms ping on the server's clock too, so that a client's own pings hold no connection. They take 16 KiB at most
    /// in a message.
    LinkTimeouts rooms{std::chrono::milliseconds(2500), std::chrono::seconds(5), std::chrono::seconds(5),
                       std::chrono::seconds(5)};

    const LinkTimeouts& For(Channel channel) const { return channel == Channel::Rooms ? rooms : documents; }

    /// All of them shorter, for tests, or longer.
    Timeouts Scaled(double factor) const { return {documents.Scaled(factor), rooms.Scaled(factor)}; }

    /// For a client, which has its own server to trust: a large answer may come slowly, and keeps the link alive.
    static Timeouts ForClient() {
        const Timeouts server;
        return {{{}, {}, {}, server.documents.idle}, {{}, {}, {}, server.rooms.idle}};
    }
};

} // namespace tendrio::protocol
