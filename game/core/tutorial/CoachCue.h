#pragma once

namespace tendrio::game {

enum class CoachCue { None, Hold, Release, Reach };

/// What the coach asks for at this moment, and the place in the world that it points at.
struct CoachPointer {
    CoachCue cue = CoachCue::None;
    float x = 0;
    float y = 0;
    bool ready = false; ///< Doing it now would work.
};

} // namespace tendrio::game
