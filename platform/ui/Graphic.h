#pragma once

#include "platform/base/Color.h"
#include "platform/ui/UiComponent.h"

namespace tendrio {

class Painter;

/// What an element shows: one to an element, drawn over its parent's and its earlier siblings'. It is drawn afresh in
/// every frame, so a setter only stores its value. It catches taps all over its rect, however transparent it is, unless
/// `SetRaycastTarget(false)` lets them through.
class Graphic : public UiPart<Graphic, &RectTransform::Parts::graphic> {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    void SetAlpha(float alpha) { _color.a = alpha; }

    /// Multiplies the colour. It belongs to the button or slider that has this graphic as its target.
    Color Tint() const { return _tint; }
    void SetTint(Color tint) { _tint = tint; }

    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool catchesTaps) { _raycastTarget = catchesTaps; }
    /// Lets a small graphic catch taps this far outside its rect.
    Vector2 RaycastMargin() const { return _raycastMargin; }
    void SetRaycastMargin(Vector2 margin) { _raycastMargin = margin; }

    /// What layout groups and fitters ask for. The height is the one for the rect's present width.
    virtual float PreferredWidth() const { return 0; }
    virtual float PreferredHeight() const { return 0; }

    /// Draws into `rect`, the element's local rectangle, in `GetColor()`. The painter adds the placement, the tint, the
    /// groups' alpha and the clip. It is called once more for each copy that a shadow or an outline needs.
    virtual void Draw(Painter& painter, const Rect& rect) = 0;

private:
    Color _color;
    Color _tint;
    Vector2 _raycastMargin;
    bool _raycastTarget = true;
};

} // namespace tendrio
