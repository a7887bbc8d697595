#pragma once

#include <string>

#include "platform/ui/RectTransform.h"

namespace tendrio::scenes {

/// The grid, in design units. The shared card is drawn at 82% on a 390 x 844 screen, so these run larger than on paper.
namespace metric {
inline constexpr float CardWidth = 419;
inline constexpr float CardPadding = 24;
inline constexpr float Gap = 12;
inline constexpr float ButtonHeight = 64;
inline constexpr float RowHeight = 48;
/// The least that a finger needs. Smaller buttons catch taps this far around their centre all the same.
inline constexpr float TouchTarget = 54;
} // namespace metric

/// A place in a parent, in design units; make one with the functions of `at`. The widget helpers convert it to canvas
/// units as they build, so what they make must not go through `UiKit::ScaleTree` again.
struct Box {
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 position;
    Vector2 sizeDelta;

    /// Columns `first` to `first + span - 1` of `count` equal ones across this box.
    Box Column(int first, int count, int span = 1, float gap = metric::Gap) const;
    /// The same place with the pivot in its middle, for what scales or turns.
    Box Centered() const;
    RectTransform& ApplyTo(RectTransform& rect) const;
};

/// A box hangs from the point of the parent that its function names, with its pivot on the same point of its own. From
/// an edge, `x` and `y` count inward; from the middle, rightward and downward.
namespace at {

Box TopLeft(float x, float y, float width, float height);
Box Top(float x, float y, float width, float height);
Box TopRight(float x, float y, float width, float height);
Box Left(float x, float y, float width, float height);
Box Center(float x, float y, float width, float height);
Box Right(float x, float y, float width, float height);
Box BottomLeft(float x, float y, float width, float height);
Box Bottom(float x, float y, float width, float height);
Box BottomRight(float x, float y, float width, float height);

/// As wide as the parent less a margin on each side, `y` from its top or from its bottom.
Box Row(float y, float height, float margin = metric::CardPadding);
Box BottomRow(float y, float height, float margin = metric::CardPadding);

Box Fill(float inset = 0);
Box Fill(float left, float top, float right, float bottom);

} // namespace at

/// An empty element.
RectTransform& AddRect(RectTransform& parent, std::string name, const Box& box = at::Fill());
/// An empty element that is inactive until something shows it.
RectTransform& AddPanel(RectTransform& parent, std::string name, const Box& box = at::Fill());
/// The same with a view on it, which so does not wake before its widgets are set.
template <class View>
View& AddPanel(RectTransform& parent, std::string name, const Box& box = at::Fill()) {
    return AddPanel(parent, std::move(name), box).Add<View>();
}
/// An element whose children stand side by side, each as wide as it prefers and `alignment` placing the group.
RectTransform& AddLineUp(RectTransform& parent, std::string name, const Box& box, float gap = 8,
                         Vector2 alignment = anchor::Center);

} // namespace tendrio::scenes
