#include "platform/graphics/Frame.h"

#include "platform/graphics/Overlay.h"
#include "platform/graphics/Screen.h"

namespace tendrio {

void Frame::Compose() {
    world.Reset(Screen::Size());
    overlay.Reset(Screen::Size());
    Overlay::PaintAll(overlay);
}

} // namespace tendrio
