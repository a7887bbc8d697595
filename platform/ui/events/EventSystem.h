#pragma once

#include <vector>

#include "platform/base/Handle.h"
#include "platform/scene/Component.h"
#include "platform/ui/events/PointerHandlers.h"

namespace tendrio {

struct PointerState;

/// Turns the pointer of `Input` into the events of `PointerHandlers.h`, before any other component's frame callback.
/// The first canvas to be shown makes it, and it is kept across scenes.
class EventSystem final : public Component {
public:
    /// How far a press may wander and still be a tap, in canvas units.
    static constexpr float DragThreshold = 22;

    static EventSystem* Current();
    static EventSystem& Ensure();

    /// Whether a graphic lay under the pointer when this frame began, even if a handler has hidden it since.
    bool IsPointerOverUi() const { return _pointerOverUi; }

    GameObject* Selected() const;
    /// Null deselects.
    void SetSelected(GameObject* object);

private:
    /// From a press to its release.
    struct Gesture {
        Handle<GameObject> pressed;
        Handle<GameObject> clicked;
        Handle<GameObject> dragged;
        bool dragging = false;
    };

    int ExecutionOrder() const override { return -1000; }
    void OnFrame() override;
    void Hover(GameObject* hit);
    void Enter(GameObject* object);
    void Press(GameObject* hit);
    void BeginDrag();
    void Drag();
    void Release(GameObject* hit, bool mayClick);

    PointerEvent _event;
    Gesture _gesture;
    std::vector<Handle<GameObject>> _hovered;
    Handle<GameObject> _selected;
    bool _pointerOverUi = false;
};

} // namespace tendrio
