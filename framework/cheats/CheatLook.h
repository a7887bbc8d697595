#pragma once

#include "platform/ui/controls/ControlLook.h"

namespace tendrio {

class InputField;

/// The look of the cheat menu, in canvas units.
struct CheatLook {
    /// Of toggles and dropdowns; text boxes, buttons and section titles are derived from it.
    ControlLook controls{.text = {.size = 36}, .rowHeight = 88, .face = Color::Rgb(0x0d1130)};
    Color backdrop = Color::Black().WithAlpha(0.8f);
    Color entry = Color::White().WithAlpha(0.2f);
    Color section = Color::Rgb(0x2c3470);
    Color button = Color::Rgb(0x4a58b8);
    Color hint = Color::Rgb(0x9aa3c7);
    float sectionTitleSize = 50;
    float inputTitleSize = 40;
    /// Between and around the parts of an entry.
    float gap = 10;
    /// Left free above the sections, for the button that closes the menu.
    float topPadding = 80;

    /// A last child of a column, one control high.
    RectTransform& AddRow(RectTransform& column, std::string name) const;
    /// A child "Label" that covers `parent`: one line, which shrinks to fit.
    Label& AddLine(RectTransform& parent, std::string_view text, float size, TextAlignment alignment) const;
    /// Makes `element` a box for one line of typing.
    InputField& AddTextBox(RectTransform& element) const;
};

} // namespace tendrio
