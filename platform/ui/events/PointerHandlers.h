#pragma once

#include "platform/base/Vector.h"

/// A component hears of the pointer by also deriving from these. An event goes to the nearest object, from the graphic
/// under the pointer upwards, that has enabled handlers of its kind, and there to all of them.
namespace tendrio {

/// In screen pixels from the bottom-left corner; `RectTransform::ScreenToLocal` converts.
struct PointerEvent {
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta; ///< Since the last frame.
    Vector2 wheel; ///< In notches.
};

/// Unlike the other events, entering and leaving reach every object from the graphic upwards.
class IPointerHoverHandler {
public:
    virtual void OnPointerEnter(const PointerEvent& event) = 0;
    virtual void OnPointerExit(const PointerEvent& event) = 0;

protected:
    ~IPointerHoverHandler() = default;
};

/// The release comes wherever the pointer is by then, and early when an object further up takes the press as a drag.
class IPointerPressHandler {
public:
    virtual void OnPointerDown(const PointerEvent& event) = 0;
    virtual void OnPointerUp(const PointerEvent& event) = 0;

protected:
    ~IPointerPressHandler() = default;
};

/// A press and release on the same object with no drag between.
class IPointerClickHandler {
public:
    virtual void OnPointerClick(const PointerEvent& event) = 0;

protected:
    ~IPointerClickHandler() = default;
};

class IDragHandler {
public:
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent&) {}
    /// False starts the drag at the first movement, with no allowance for a shaky tap.
    virtual bool UsesDragThreshold() const { return true; }
    /// True makes a press a drag from the start: it catches a moving list, and is no tap on the row under it.
    virtual bool SeizesPress() const { return false; }

protected:
    ~IDragHandler() = default;
};

class IScrollHandler {
public:
    virtual void OnScroll(const PointerEvent& event) = 0;

protected:
    ~IScrollHandler() = default;
};

/// The keyboard's focus: a press selects the object it lands on, and a press anywhere else deselects it.
class ISelectHandler {
public:
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;

protected:
    ~ISelectHandler() = default;
};

} // namespace tendrio
