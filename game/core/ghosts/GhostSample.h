#pragma once

namespace tendrio::game {

class RunState;

/// Another hero at one moment, in simulation units.
struct GhostSample {
    float t = 0; ///< Seconds since its run started.
    float x = 0;
    float y = 0;
    int score = 0;
    bool alive = false;
    bool attached = false;
    int anchorId = 0; ///< The anchor held, which is at (ax, ay); 0 for none.
    float ax = 0;
    float ay = 0;

    bool operator==(const GhostSample&) const = default;
};

/// The hero of `run` as it is now.
GhostSample CaptureGhostSample(const RunState& run, float t, bool alive);

} // namespace tendrio::game
