/*
 * Builds the shared pieces of the cheat menu, namely rows, lines of text and text boxes, from the
 * sizes and colours in the look.
 */
#include "framework/cheats/CheatLook.h"

#include "platform/ui/Image.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/text/InputField.h"

namespace tendrio {

RectTransform& CheatLook::AddRow(RectTransform& column, std::string name) const {
    RectTransform& row = column.AddChild(std::move(name));
    row.Add<LayoutElement>().settings.preferredHeight = controls.rowHeight;
    return row;
}

Label& CheatLook::AddLine(RectTransform& parent, std::string_view text, float size, TextAlignment alignment) const {
    Label& label = parent.AddChild("Label").Stretch(Padding::Symmetric(gap, 0)).Add<Label>(text, controls.text);
    // The text shrinks to half its size at most: a title of 50 can go down to 25.
    label.SetAutoSize(size / 2, size);
    label.SetAlignment(alignment);
    label.SetWordWrap(false);
    // The label covers its parent, so it must let clicks through to a button there.
    label.SetRaycastTarget(false);
    return label;
}

InputField& CheatLook::AddTextBox(RectTransform& element) const {
    // A copy, so that the look's own text style stays as it is.
    TextStyle line = controls.text;
    line.alignment = TextAlignment::Left;
    line.wordWrap = false;
    controls.AddPlate(element, controls.face);
    InputField& box = InputField::AddTo(element, line, Padding::Symmetric(controls.padding, 0));
    box.Placeholder().SetColor(hint);
    return box;
}

} // namespace tendrio
