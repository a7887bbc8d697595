#pragma once

#include <string>

#include "platform/base/Vector.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace tendrio {

class Canvas;
class CanvasGroup;
class Graphic;
class LayoutElement;
class LayoutFitter;
class LayoutGroup;
class RectMask;
class Shadow;

/// Points of a rectangle, for anchors, pivots and alignments.
namespace anchor {
inline constexpr Vector2 TopLeft{0, 1}, Top{0.5f, 1}, TopRight{1, 1};
inline constexpr Vector2 Left{0, 0.5f}, Center{0.5f, 0.5f}, Right{1, 0.5f};
inline constexpr Vector2 BottomLeft{0, 0}, Bottom{0.5f, 0}, BottomRight{1, 0};
} // namespace anchor

/// Room kept free inside the four edges of a rectangle.
struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    static constexpr Padding All(float room) { return {room, room, room, room}; }
    static constexpr Padding Symmetric(float x, float y) { return {x, x, y, y}; }
};

/// The transform of a UI element: a rectangle placed in its parent's, in canvas units, y up.
///
/// The anchors are two points of the parent (0..1 on each axis). The size is the span between them plus the size delta,
/// and the anchored position is the pivot's offset from the matching point of that span. Everything is worked out when
/// it is asked for, so it is right at once, active or not. A rect with no rect above it is placed in the screen, and
/// the UI's world space is canvas units from the screen's centre.
///
/// A new rect is 100 x 100 in its parent's centre. The placing calls return the rect, so they chain:
///
///     auto& close = card.AddChild("Close").Place(anchor::TopRight, {-16, -16}, {44, 44});
///     close.Add<Image>(cross);
///     close.Add<Button>().OnClick.Subscribe(*this, &Card::Close);
class RectTransform final : public Transform {
public:
    /// A new, active element, last under `parent`.
    static RectTransform& Create(std::string name, Transform& parent);
    /// The rect of a UI element. Throws for an object that has a plain transform.
    static RectTransform& Of(const GameObject& object);
    static RectTransform& Of(const Component& component);

    RectTransform& AddChild(std::string name) { return Create(std::move(name), *this); }
    template <class T, class... Args>
    T& Add(Args&&... args) {
        return Owner().AddComponent<T>(std::forward<Args>(args)...);
    }

    /// Puts both anchors and the pivot on `point`.
    RectTransform& Place(Vector2 point, Vector2 position, Vector2 size);
    /// Fills the parent, less the padding.
    RectTransform& Stretch(Padding padding = {});
    RectTransform& SetAnchors(Vector2 min, Vector2 max);
    RectTransform& SetAnchorMin(Vector2 value);
    RectTransform& SetAnchorMax(Vector2 value);
    RectTransform& SetPivot(Vector2 value);
    RectTransform& SetAnchoredPosition(Vector2 value);
    RectTransform& SetSizeDelta(Vector2 value);
    /// Sets the size delta that gives this size with the present anchors.
    RectTransform& SetSize(Vector2 size);
    RectTransform& SetOffsetMin(Vector2 value);
    RectTransform& SetOffsetMax(Vector2 value);
    RectTransform& SetOffsets(Vector2 min, Vector2 max);

    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    Vector2 Pivot() const { return _pivot; }
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    Vector2 SizeDelta() const { return _sizeDelta; }
    /// The lower-left corner from the lower anchor.
    Vector2 OffsetMin() const;
    /// The upper-right corner from the upper anchor.
    Vector2 OffsetMax() const;

    Vector2 Size() const;
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    /// The rectangle in the element's own space, whose origin is the pivot.
    Rect LocalRect() const;
    RectTransform* ParentRect() const;

    Vector3 LocalPosition() const override;
    void SetLocalPosition(Vector3 position) override;

    Vector3 WorldCenter() const;
    /// The box around the element, in world space and in screen pixels.
    Rect WorldBounds() const;
    Rect ScreenBounds() const;
    Affine2 LocalToScreen() const;
    /// The pivot for an element that is scaled to nothing.
    Vector2 ScreenToLocal(Vector2 screenPoint) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    /// The enabled components that drawing, hit testing and layout ask every element for. Each enters itself here.
    struct Parts {
        Canvas* canvas = nullptr;
        CanvasGroup* group = nullptr;
        RectMask* mask = nullptr;
        Graphic* graphic = nullptr;
        Shadow* effect = nullptr;
        LayoutGroup* layoutGroup = nullptr;
        LayoutFitter* fitter = nullptr;
        LayoutElement* layoutElement = nullptr;
    };
    Parts parts;

    /// Visits the elements directly below that are switched on, in order. The visitor must not change the tree.
    template <class Visitor>
    void ForEachActiveChild(Visitor&& visit) const {
        for (GameObject* child : Owner().Children()) {
            if (!child->ActiveSelf()) continue;
            if (auto* element = dynamic_cast<RectTransform*>(&child->GetTransform())) visit(*element);
        }
    }

    /// `LocalRect` and the local position, for a walk down the tree that knows the parent's rectangle already.
    Rect LocalRectIn(const Rect& parent) const;
    Vector2 PositionIn(const Rect& parent) const;

private:
    Rect ParentLocalRect() const;
    Vector2 AnchorSpan(const Rect& parent) const;

    Vector2 _anchorMin = anchor::Center;
    Vector2 _anchorMax = anchor::Center;
    Vector2 _pivot = anchor::Center;
    Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100, 100};
};

} // namespace tendrio
