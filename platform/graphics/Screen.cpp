/*
 * Keeps the picture's size and safe area in one process-wide state, which starts at the default
 * size with no safe area set.
 */
#include "platform/graphics/Screen.h"

#include <optional>

#include "platform/base/ProcessState.h"

namespace tendrio {
namespace {

struct State {
    int width = Screen::DefaultWidth;
    int height = Screen::DefaultHeight;
    std::optional<Rect> safeArea;
};

State& Current() {
    return ProcessState<State>();
}

} // namespace

int Screen::Width() {
    return Current().width;
}

int Screen::Height() {
    return Current().height;
}

Vector2 Screen::Size() {
    return {static_cast<float>(Current().width), static_cast<float>(Current().height)};
}

Rect Screen::SafeArea() {
    return Current().safeArea.value_or(Rect{0, 0, Size().x, Size().y});
}

void Screen::SetSize(int width, int height) {
    Current().width = width;
    Current().height = height;
    // An area measured for the old size may not fit the new one, so a caller that has both must
    // call SetSize before SetSafeArea.
    Current().safeArea.reset();
}

void Screen::SetSafeArea(const Rect& area) {
    Current().safeArea = area;
}

} // namespace tendrio
