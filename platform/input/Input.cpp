#include "platform/input/Input.h"

#include <bitset>
#include <utility>
#include <vector>

#include "platform/base/ProcessState.h"
#include "platform/scene/Application.h"

namespace tendrio {
namespace {

using KeySet = std::bitset<static_cast<std::size_t>(Key::Count)>;

std::size_t IndexOf(Key key) {
    return static_cast<std::size_t>(key);
}

/// Each `Take` answers false when its event has to wait for the next frame.
struct InputState {
    std::vector<InputEvent> waiting;
    PointerState pointer;
    Vector2 wheel;
    KeySet heldKeys;
    KeySet pressedKeys;
    std::vector<Keystroke> keystrokes;
    bool textEntryActive = false;
    std::weak_ptr<void> keyHold;
    Subscription everyFrame = Application::Get().On(FramePhase::Input).SubscribeScoped([this] { BeginFrame(); });

    void BeginFrame() {
        ForgetLastFrame();
        const auto take = [this](const auto& event) { return Take(event); };
        auto next = waiting.begin();
        while (next != waiting.end() && std::visit(take, *next)) ++next;
        waiting.erase(waiting.begin(), next);
    }

    void ForgetLastFrame() {
        if (pointer.device == PointerDevice::Touch && !pointer.held) pointer.present = false;
        pointer.pressed = pointer.released = pointer.interrupted = false;
        wheel = {};
        pressedKeys.reset();
        keystrokes.clear();
    }

    /// A press or release is judged where it happened, so the pointer stays there for the rest of that frame.
    bool PlacePointer(Vector2 position, PointerDevice device) {
        if (pointer.pressed || pointer.released) return false;
        pointer.position = position;
        pointer.device = device;
        pointer.present = true;
        return true;
    }

    bool Take(const PointerMoved& event) { return PlacePointer(event.position, event.device); }

    bool Take(const PointerPressed& event) {
        if (pointer.held) return true;
        if (!PlacePointer(event.position, event.device)) return false;
        pointer.held = pointer.pressed = true;
        return true;
    }

    bool Take(const PointerReleased& event) {
        if (!pointer.held) return true;
        if (!PlacePointer(event.position, event.device)) return false;
        pointer.held = false;
        pointer.released = true;
        return true;
    }

    bool Take(const PointerLeft&) {
        if (pointer.pressed || pointer.released) return false;
        pointer.present = false;
        return true;
    }

    bool Take(const WheelTurned& event) {
        wheel += event.notches;
        return true;
    }

    bool Take(const KeyPressed& event) {
        if (!heldKeys[IndexOf(event.key)]) pressedKeys.set(IndexOf(event.key));
        heldKeys.set(IndexOf(event.key));
        keystrokes.emplace_back(event);
        return true;
    }

    bool Take(const KeyReleased& event) {
        if (pressedKeys[IndexOf(event.key)]) return false;
        heldKeys.reset(IndexOf(event.key));
        return true;
    }

    bool Take(const TextTyped& event) {
        keystrokes.emplace_back(event);
        return true;
    }

    bool Take(const InputInterrupted&) {
        if (pointer.pressed) return false;
        if (std::exchange(pointer.held, false)) pointer.released = pointer.interrupted = true;
        heldKeys.reset();
        return true;
    }
};

InputState& State() {
    return ProcessState<InputState>();
}

} // namespace

const PointerState& Input::Pointer() {
    return State().pointer;
}

Vector2 Input::Wheel() {
    return State().wheel;
}

bool Input::IsHeld(Key key) {
    return State().keyHold.expired() && State().heldKeys[IndexOf(key)];
}

bool Input::WasPressed(Key key) {
    return State().keyHold.expired() && State().pressedKeys[IndexOf(key)];
}

std::span<const Keystroke> Input::Keystrokes() {
    return State().keystrokes;
}

Input::KeyHold Input::WithholdKeys() {
    KeyHold hold = State().keyHold.lock();
    if (!hold) State().keyHold = hold = std::make_shared<bool>();
    return hold;
}

void Input::SetTextEntryActive(bool active) {
    State().textEntryActive = active;
}

bool Input::TextEntryActive() {
    return State().textEntryActive;
}

void Input::Feed(InputEvent event) {
    State().waiting.push_back(std::move(event));
}

} // namespace tendrio
