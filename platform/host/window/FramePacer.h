#pragma once

#include <chrono>

namespace tendrio {

/// Says when each frame is due. Frames keep to an even grid, so that oversleeping does not add up; after a long frame
/// the grid starts afresh instead of rushing to catch up.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    /// Called at `now`, when a frame is done.
    Clock::time_point NextFrame(Clock::time_point now, double framesPerSecond) {
        _due += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1 / framesPerSecond));
        if (_due < now) _due = now;
        return _due;
    }

private:
    Clock::time_point _due;
};

} // namespace tendrio
