/*
 * Turns one SDL event into at most one engine event. Translate sorts by type, and mouse and finger
 * positions pass through the PictureFit, so both arrive as pixels of the picture. The one thing
 * remembered between calls is `_finger`, the finger being followed: it is set when a finger comes
 * down and cleared when that finger lifts or the window loses focus.
 */
#include "platform/host/window/InputTranslator.h"

#include <algorithm>
#include <utility>

#include <SDL_events.h>

namespace tendrio {
namespace {

using KeyRow = std::pair<SDL_Keycode, Key>;
// Several SDL keys may stand for one Key, as both Enter keys do. A key missing here gives no key
// event, though the text it types still arrives as TextTyped.
constexpr KeyRow Keys[] = {
    {SDLK_ESCAPE, Key::Escape},
    {SDLK_AC_BACK, Key::Escape},
    {SDLK_SPACE, Key::Space},
    {SDLK_RETURN, Key::Enter},
    {SDLK_KP_ENTER, Key::Enter},
    {SDLK_TAB, Key::Tab},
    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_DELETE, Key::Delete},
    {SDLK_LEFT, Key::LeftArrow},
    {SDLK_RIGHT, Key::RightArrow},
    {SDLK_UP, Key::UpArrow},
    {SDLK_DOWN, Key::DownArrow},
    {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},
    {SDLK_a, Key::A},
    {SDLK_c, Key::C},
    {SDLK_v, Key::V},
    {SDLK_x, Key::X},
};

std::optional<InputEvent> TranslateKey(const SDL_KeyboardEvent& event) {
    const KeyRow* row = std::ranges::find(Keys, event.keysym.sym, &KeyRow::first);
    if (row == std::end(Keys)) return std::nullopt;
    if (event.type == SDL_KEYUP) return KeyReleased{row->second};
    const auto held = event.keysym.mod;
    // A held key's repeats are passed on as further presses. Each mask covers the left and the
    // right modifier, so either one counts.
    return KeyPressed{row->second, {.shift = (held & KMOD_SHIFT) != 0, .control = (held & KMOD_CTRL) != 0}};
}

// In a window 1000 points high, row 0 becomes 0.5 and lands at 0.9995 of the height from the
// bottom. Without the half it would land at exactly 1, just past the top row.
Vector2 MousePosition(int x, int y, const PictureFit& fit) {
    // The middle of the point, so that the window's top row is inside the picture.
    return fit.FromPoints({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
}

std::optional<InputEvent> TranslateButton(const SDL_MouseButtonEvent& event, const PictureFit& fit) {
    if (event.button != SDL_BUTTON_LEFT) return std::nullopt;
    const Vector2 position = MousePosition(event.x, event.y, fit);
    if (event.type == SDL_MOUSEBUTTONDOWN) return PointerPressed{position};
    return PointerReleased{position};
}

} // namespace

std::optional<InputEvent> InputTranslator::Translate(const SDL_Event& event, const PictureFit& fit) {
    switch (event.type) {
        case SDL_MOUSEMOTION: return PointerMoved{MousePosition(event.motion.x, event.motion.y, fit)};
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return TranslateButton(event.button, fit);
        case SDL_MOUSEWHEEL: return WheelTurned{{event.wheel.preciseX, event.wheel.preciseY}};
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return TranslateFinger(event, fit);
        case SDL_KEYDOWN:
        case SDL_KEYUP: return TranslateKey(event.key);
        case SDL_TEXTINPUT: return TextTyped{event.text.text};
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) return PointerLeft{};
            if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return std::nullopt;
            // The lift may not be reported to a window without focus. A finger still remembered
            // would then make TranslateFinger refuse every later one.
            _finger.reset();
            return InputInterrupted{};
        default: return std::nullopt;
    }
}

std::optional<InputEvent> InputTranslator::TranslateFinger(const SDL_Event& event, const PictureFit& fit) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    // SDL gives touches as fractions of the window, not in points as for the mouse.
    const Vector2 position = fit.FromFractions({finger.x, finger.y});
    if (event.type == SDL_FINGERDOWN) {
        if (_finger) return std::nullopt;
        _finger = finger.fingerId;
        return PointerPressed{position, PointerDevice::Touch};
    }
    // This drops the other fingers, and also the rest of a touch that was interrupted, since an
    // empty `_finger` equals no id.
    if (_finger != finger.fingerId) return std::nullopt;
    if (event.type == SDL_FINGERMOTION) return PointerMoved{position, PointerDevice::Touch};
    // The next finger to come down is followed. One that is already resting on the screen stays
    // ignored until it is lifted and put down again.
    _finger.reset();
    return PointerReleased{position, PointerDevice::Touch};
}

} // namespace tendrio
