#pragma once

#include <algorithm>

namespace tendrio::game {

/// Decides when to take the next ghost sample. Time is in seconds of play, so a pause leaves no gap.
class GhostRecorder {
public:
    explicit GhostRecorder(int hz) : _interval(1.0f / static_cast<float>(std::max(hz, 1))) {}

    void Reset() { _nextAt = 0; }

    /// Missed samples are not caught up.
    bool ShouldSample(float runTime) {
        if (runTime < _nextAt) return false;
        _nextAt = runTime + _interval;
        return true;
    }

private:
    float _interval;
    float _nextAt = 0;
};

} // namespace tendrio::game
