/*
 * Builds the shared pieces of the self-built controls from plain child elements and tinted images.
 * The two glyphs go through one stroke routine and differ only in arm lengths, thickness and
 * place. Their sizes are fractions of the row height, so they scale with it.
 */
#include "platform/ui/controls/ControlLook.h"

#include <cmath>

#include "platform/ui/Image.h"
#include "platform/ui/text/Label.h"

namespace tendrio {
namespace {

/// Two strokes that meet at a right angle below the centre of `glyph`: a "v" when they are equally long.
void AddStrokes(RectTransform& glyph, float leftLength, float rightLength, float thickness, Color color) {
    const float diagonal = std::sqrt(0.5f);
    // Centres the glyph across its width, and the right arm over its height. A tick in an 88-unit
    // row has arms of 22 and 44, so the corner lies about 7.8 left of the centre and 18.1 below
    // it.
    const Vector2 corner{(leftLength - rightLength) * diagonal / 2, -(rightLength + thickness) * diagonal / 2};
    for (const Vector2 size : {Vector2{thickness, leftLength}, Vector2{rightLength, thickness}}) {
        RectTransform& stroke = glyph.AddChild("Stroke").Place(anchor::Center, corner, size);
        // The pivot moves to the corner after `Place` has centred it, so both strokes turn about
        // the point where they meet.
        stroke.SetPivot(anchor::BottomLeft).SetLocalAngle(45);
        stroke.Add<Image>(color).SetRaycastTarget(false);
    }
}

} // namespace

Image& ControlLook::AddPlate(RectTransform& element, Color color) const {
    return element.Add<Image>(plate, color);
}

Label& ControlLook::AddCaption(RectTransform& row, std::string_view caption) const {
    Label& label = row.AddChild("Label").Stretch({.left = padding, .right = rowHeight}).Add<Label>(caption, text);
    label.SetAlignment(TextAlignment::Left);
    label.SetWordWrap(false);
    label.SetOverflow(TextOverflow::Ellipsis);
    label.SetRaycastTarget(false);
    return label;
}

RectTransform& ControlLook::AddChevron(RectTransform& row) const {
    // The size is zero, so turning the chevron spins it about its own centre.
    RectTransform& chevron = row.AddChild("Chevron").Place(anchor::Right, {-rowHeight / 2, 0}, {});
    AddStrokes(chevron, rowHeight / 4, rowHeight / 4, rowHeight / 16, accent);
    return chevron;
}

RectTransform& ControlLook::AddTick(RectTransform& box) const {
    RectTransform& tick = box.AddChild("Tick").Place(anchor::Center, {}, {});
    AddStrokes(tick, rowHeight / 4, rowHeight / 2, rowHeight / 12, accent);
    return tick;
}

} // namespace tendrio
