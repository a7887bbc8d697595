/*
 * Turns plain offsets and sizes in design units into anchors, pivots and sizes, and creates
 * elements from them. A box stays in design units while it is split or recentred, and ApplyTo
 * scales it once by K when it is put on an element.
 */
#include "scenes/widgets/Box.h"

#include "game/ui/kit/UiKit.h"
#include "platform/ui/layout/LayoutGroup.h"

namespace tendrio::scenes {
namespace {

using game::UiKit::K;

// Offsets count inward, so x is negated at the right edge and y everywhere but at the bottom,
// since canvas y runs upward. TopRight with 7, 7 gives the position (-7, -7).
Box From(Vector2 point, float x, float y, float width, float height) {
    return {point, point, point, {point.x == 1 ? -x : x, point.y == 0 ? y : -y}, {width, height}};
}

Box Widened(Box box) {
    box.anchorMin.x = 0;
    box.anchorMax.x = 1;
    return box;
}

} // namespace

// Adds one gap to the width, shares that out equally, and takes a gap off each column. For a row
// with margins of 24, column 1 of 3 gets anchors from 1/3 to 2/3 and a `sizeDelta.x` of (-48 + 12)
// / 3 - 12 = -24. On a parent of 419 that is about 115.7 wide.
Box Box::Column(int first, int count, int span, float gap) const {
    const float from = static_cast<float>(first) / static_cast<float>(count);
    const float share = static_cast<float>(span) / static_cast<float>(count);
    const float left = position.x - sizeDelta.x * pivot.x + (sizeDelta.x + gap) * from;

    Box column = *this;
    column.anchorMin.x = Lerp(anchorMin.x, anchorMax.x, from);
    column.anchorMax.x = Lerp(anchorMin.x, anchorMax.x, from + share);
    column.sizeDelta.x = (sizeDelta.x + gap) * share - gap;
    column.position.x = left + column.sizeDelta.x * pivot.x;
    return column;
}

// Moving the pivot alone would shift the element, so the position makes up for it: a box 210 high,
// 96 below the top, goes from y = -96 to -201.
Box Box::Centered() const {
    return {anchorMin, anchorMax, anchor::Center, position + (anchor::Center - pivot) * sizeDelta, sizeDelta};
}

RectTransform& Box::ApplyTo(RectTransform& rect) const {
    // Anchors and pivot are fractions of a size, so only the position and the size are scaled.
    return rect.SetAnchors(anchorMin, anchorMax)
        .SetPivot(pivot)
        .SetAnchoredPosition(position * K)
        .SetSizeDelta(sizeDelta * K);
}

namespace at {

Box TopLeft(float x, float y, float width, float height) {
    return From(anchor::TopLeft, x, y, width, height);
}
Box Top(float x, float y, float width, float height) {
    return From(anchor::Top, x, y, width, height);
}
Box TopRight(float x, float y, float width, float height) {
    return From(anchor::TopRight, x, y, width, height);
}
Box Left(float x, float y, float width, float height) {
    return From(anchor::Left, x, y, width, height);
}
Box Center(float x, float y, float width, float height) {
    return From(anchor::Center, x, y, width, height);
}
Box Right(float x, float y, float width, float height) {
    return From(anchor::Right, x, y, width, height);
}
Box BottomLeft(float x, float y, float width, float height) {
    return From(anchor::BottomLeft, x, y, width, height);
}
Box Bottom(float x, float y, float width, float height) {
    return From(anchor::Bottom, x, y, width, height);
}
Box BottomRight(float x, float y, float width, float height) {
    return From(anchor::BottomRight, x, y, width, height);
}

Box Row(float y, float height, float margin) {
    // Across stretched anchors `sizeDelta.x` is the difference from the parent's width, hence -48
    // for margins of 24.
    return Widened(Top(0, y, -2 * margin, height));
}

Box BottomRow(float y, float height, float margin) {
    return Widened(Bottom(0, y, -2 * margin, height));
}

Box Fill(float inset) {
    return Fill(inset, inset, inset, inset);
}

// Uneven insets move the middle by half their difference: 42 left and 6 right shift it 18 to the
// right.
Box Fill(float left, float top, float right, float bottom) {
    return {anchor::BottomLeft,
            anchor::TopRight,
            anchor::Center,
            Vector2{left - right, bottom - top} / 2,
            {-left - right, -top - bottom}};
}

} // namespace at

RectTransform& AddRect(RectTransform& parent, std::string name, const Box& box) {
    return box.ApplyTo(parent.AddChild(std::move(name)));
}

RectTransform& AddPanel(RectTransform& parent, std::string name, const Box& box) {
    RectTransform& panel = AddRect(parent, std::move(name), box);
    panel.SetActive(false);
    return panel;
}

RectTransform& AddLineUp(RectTransform& parent, std::string name, const Box& box, float gap, Vector2 alignment) {
    RectTransform& line = AddRect(parent, std::move(name), box);
    // The layout group works in canvas units, so the gap is scaled here as ApplyTo scales the box.
    line.Add<HorizontalLayoutGroup>(
        LayoutGroup::Settings{.spacing = gap * K, .alignment = alignment, .controlWidth = true});
    return line;
}

} // namespace tendrio::scenes
