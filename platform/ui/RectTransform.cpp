/*
 * Works out an element's box from its anchors, pivot, anchored position and size delta, measured
 * against the parent's box. Nothing computed is stored: each query climbs the parents up to the
 * screen's rect, so a change above shows at once. Setters return the element for chaining and
 * write only those four values. Code that already has the parent's rect can skip the climb by
 * using the `In` variants.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <stdexcept>

#include "platform/ui/Canvas.h"

namespace tendrio {
namespace {

/// The point of `rect` at a fraction of its width and height.
Vector2 PointOf(const Rect& rect, Vector2 fraction) {
    return rect.Min() + rect.Size() * fraction;
}

} // namespace

RectTransform& RectTransform::Create(std::string name, Transform& parent) {
    return parent.Owner().AddChildWith<RectTransform>(std::move(name));
}

RectTransform& RectTransform::Of(const GameObject& object) {
    auto* rect = dynamic_cast<RectTransform*>(&object.GetTransform());
    if (!rect) throw std::logic_error("\"" + object.Name() + "\" is not a UI element: make it with RectTransform");
    return *rect;
}

RectTransform& RectTransform::Of(const Component& component) {
    return Of(component.Owner());
}

RectTransform& RectTransform::Place(Vector2 point, Vector2 position, Vector2 size) {
    // With both anchors on one point the span between them is 0, so the size delta is the size
    // itself.
    return SetAnchors(point, point).SetPivot(point).SetAnchoredPosition(position).SetSizeDelta(size);
}

RectTransform& RectTransform::Stretch(Padding padding) {
    // Offsets point right and up from their anchors, hence the minus signs: a padding of 10 all
    // round gives (10, 10) and (-10, -10).
    return SetAnchors(anchor::BottomLeft, anchor::TopRight)
        .SetOffsetMin({padding.left, padding.bottom})
        .SetOffsetMax({-padding.right, -padding.top});
}

RectTransform& RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    return SetAnchorMin(min).SetAnchorMax(max);
}

RectTransform& RectTransform::SetAnchorMin(Vector2 value) {
    _anchorMin = value;
    return *this;
}

RectTransform& RectTransform::SetAnchorMax(Vector2 value) {
    _anchorMax = value;
    return *this;
}

RectTransform& RectTransform::SetPivot(Vector2 value) {
    // The anchored position stays as it is, so the box may move: with a size delta of 100, going
    // from 0 to 0.5 shifts it by -50.
    _pivot = value;
    return *this;
}

RectTransform& RectTransform::SetAnchoredPosition(Vector2 value) {
    _anchoredPosition = value;
    return *this;
}

RectTransform& RectTransform::SetSizeDelta(Vector2 value) {
    _sizeDelta = value;
    return *this;
}

RectTransform& RectTransform::SetSize(Vector2 size) {
    // In a parent 1000 wide with anchors at 0 and 1, a width of 300 is stored as -700. Only that
    // difference is kept, so the size follows later changes of the parent.
    return SetSizeDelta(size - AnchorSpan(ParentLocalRect()));
}

RectTransform& RectTransform::SetOffsetMin(Vector2 value) {
    return SetOffsets(value, OffsetMax());
}

RectTransform& RectTransform::SetOffsetMax(Vector2 value) {
    return SetOffsets(OffsetMin(), value);
}

RectTransform& RectTransform::SetOffsets(Vector2 min, Vector2 max) {
    // Offsets of 10 and -10 with a pivot of 0.5 give a size delta of -20 and a position of 0. The
    // current pivot goes into the sum, so set it before the offsets.
    return SetSizeDelta(max - min).SetAnchoredPosition(min + (max - min) * _pivot);
}

Vector2 RectTransform::OffsetMin() const {
    return _anchoredPosition - _sizeDelta * _pivot;
}

Vector2 RectTransform::OffsetMax() const {
    return OffsetMin() + _sizeDelta;
}

Vector2 RectTransform::Size() const {
    return LocalRect().Size();
}

Rect RectTransform::LocalRect() const {
    return LocalRectIn(ParentLocalRect());
}

RectTransform* RectTransform::ParentRect() const {
    return dynamic_cast<RectTransform*>(Parent());
}

Rect RectTransform::ParentLocalRect() const {
    const RectTransform* parent = ParentRect();
    // An element without a `RectTransform` above it is measured against the whole screen, which
    // ends the climb.
    return parent ? parent->LocalRect() : Canvas::ScreenRect();
}

Vector2 RectTransform::AnchorSpan(const Rect& parent) const {
    return parent.Size() * (_anchorMax - _anchorMin);
}

Rect RectTransform::LocalRectIn(const Rect& parent) const {
    const Vector2 size = AnchorSpan(parent) + _sizeDelta;
    // The local origin is the pivot: a width of 200 with a pivot of 0.25 runs from -50 to 150.
    return {-size.x * _pivot.x, -size.y * _pivot.y, size.x, size.y};
}

Vector2 RectTransform::PositionIn(const Rect& parent) const {
    // In a parent from -500 to 500, anchors at 0.25 and 0.75, a pivot of 0.5 and a position of 20
    // give -250 + 250 + 20 = 20.
    return PointOf(parent, _anchorMin) + AnchorSpan(parent) * _pivot + _anchoredPosition;
}

Vector3 RectTransform::LocalPosition() const {
    return PositionIn(ParentLocalRect());
}

void RectTransform::SetLocalPosition(Vector3 position) {
    // Moves by the difference, leaving the anchors alone; the depth is dropped.
    _anchoredPosition += position.XY() - PositionIn(ParentLocalRect());
}

Vector3 RectTransform::WorldCenter() const {
    return TransformPoint(LocalRect().Center());
}

Rect RectTransform::WorldBounds() const {
    return LocalToWorld().Bounds(LocalRect());
}

Rect RectTransform::ScreenBounds() const {
    return LocalToScreen().Bounds(LocalRect());
}

Affine2 RectTransform::LocalToScreen() const {
    return Canvas::WorldToScreen() * LocalToWorld();
}

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint) const {
    const std::optional<Affine2> toLocal = LocalToScreen().Inverse();
    // A flattened element answers with its origin, which looks like any other point.
    return toLocal ? toLocal->Point(screenPoint) : Vector2{};
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    // Inverts by itself because the origin that `ScreenToLocal` falls back to could lie inside the
    // rect and count as a hit.
    const std::optional<Affine2> toLocal = LocalToScreen().Inverse();
    return toLocal && LocalRect().Contains(toLocal->Point(screenPoint));
}

} // namespace tendrio
