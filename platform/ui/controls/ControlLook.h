#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/base/Color.h"
#include "platform/text/TextStyle.h"
#include "platform/ui/RectTransform.h"

namespace tendrio {

class Image;
class Label;
class Sprite;

/// The look of the controls that build their own parts: the toggle, the dropdown and the foldout. In canvas units.
struct ControlLook {
    TextStyle text{};
    float rowHeight = 88;
    float padding = 24;
    /// Tinted with the colours below; none gives square corners.
    std::shared_ptr<Sprite> plate{};
    Color face = Color::Rgb(0x2c3470);
    Color list = Color::Rgb(0x161b42);
    Color accent = Color::Rgb(0xffd75e);

    Image& AddPlate(RectTransform& element, Color color) const;
    /// A child "Label": one line from the left, which leaves room for a chevron on the right.
    Label& AddCaption(RectTransform& row, std::string_view caption) const;
    /// A child "Chevron" at the row's right end, pointing down.
    RectTransform& AddChevron(RectTransform& row) const;
    /// A child "Tick" in the middle of `box`.
    RectTransform& AddTick(RectTransform& box) const;
};

} // namespace tendrio
