#pragma once

#include <string>

#include "platform/base/Color.h"

// Decoration that the driver creates and animates and the renderer draws. None of it affects a run.
namespace tendrio::game {

struct Particle {
    float x = 0;
    float y = 0;
    float vx = 0;
    float vy = 0;
    float life = 0;
    float maxLife = 0;
    float size = 0;
    Color color{};
};

struct SpeedLine {
    float x = 0;
    float y = 0;
    float length = 0;
    float life = 0;
    float maxLife = 0;
    float width = 0;
};

/// A floating text, in view coordinates.
struct FloatPopup {
    std::string text{};
    Color color{};
    float x = 0;
    float y = 0;
    float life = 0;
    float maxLife = 0;
};

/// A mote drifting in the background, in view coordinates.
struct Dressing {
    float x = 0;
    float y = 0;
    float vx = 0;
    float vy = 0;
    float size = 0;
    float rot = 0;
    float spin = 0;
    Color color{};
};

} // namespace tendrio::game
