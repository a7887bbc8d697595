#pragma once

#include <cstdint>
#include <optional>

#include "platform/host/window/PictureFit.h"
#include "platform/input/InputEvent.h"

union SDL_Event;

namespace tendrio {

/// Turns SDL's events into the engine's. Of several fingers it follows the one that came down first.
class InputTranslator {
public:
    /// None for an event that is no input, or none that the game answers to.
    std::optional<InputEvent> Translate(const SDL_Event& event, const PictureFit& fit);

private:
    std::optional<InputEvent> TranslateFinger(const SDL_Event& event, const PictureFit& fit);

    std::optional<std::int64_t> _finger;
};

} // namespace tendrio
