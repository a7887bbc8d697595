/*
 * Builds the shared pieces of the challenger cards, such as labels, plates and buttons, and
 * formats their texts. The larger pieces are put together from the smaller ones, and the builders
 * return references so that callers can go on placing or filling them.
 */
#include "game/ui/competition/challenger/ChallengerParts.h"

#include "game/ui/kit/Loc.h"
#include "game/ui/kit/Theme.h"
#include "platform/base/Strings.h"

namespace tendrio::game::ChallengerParts {

Label& AddLabel(RectTransform& parent, const std::string& name, std::string_view text, const Lettering& lettering) {
    Label& label = UiKit::Label(parent, name, text, lettering.size, lettering.color, FontStyle::Normal,
                                TextAlignment::Center, lettering.weight);
    label.Rt().Stretch();
    return label;
}

Label& AddRow(RectTransform& parent, const std::string& name, std::string_view text, const Lettering& lettering,
              float top, float height, float inset) {
    Label& row = AddLabel(parent, name, text, lettering);
    // Anchored to both top corners, the row takes the parent's width less both insets: 300 with an
    // inset of 10 gives 280. This replaces the stretch that AddLabel applied.
    row.Rt().Place(anchor::Top, {0, -top}, {-2 * inset, height}).SetAnchors(anchor::TopLeft, anchor::TopRight);
    row.SetWordWrap(false);
    row.SetOverflow(TextOverflow::Ellipsis);
    return row;
}

RectTransform& AddPlate(RectTransform& parent, const std::string& name, Color color) {
    return parent.AddChild(name).Add<Image>(UiKit::HudSprite(), color).Rt();
}

RectTransform& AddGoldButton(RectTransform& card, const std::string& name, float top, Vector2 size, float fontSize) {
    RectTransform& button = card.AddChild(name).Place(anchor::Top, {0, -top}, size);
    button.Add<Image>(UiKit::ButtonSprite(), theme::Gold);
    // The caption starts empty and is left for the caller to fill.
    AddLabel(button, "Label", "", {fontSize, theme::DarkInk});
    return button;
}

RectTransform& AddCloseButton(RectTransform& card, const std::string& name, Vector2 inset, Color color) {
    constexpr float CloseSize = 44, CloseFontSize = 26;
    // The inset is negated because the button hangs from the top right corner: {10, 12} moves it
    // 10 left and 12 down.
    RectTransform& button = AddPlate(card, name, color).Place(anchor::TopRight, -inset, {CloseSize, CloseSize});
    AddLabel(button, "Label", "X", {CloseFontSize, theme::Ink});
    return button;
}

Button& ButtonOn(RectTransform& element) {
    // Repeated calls on one element give the same button, not a second one.
    return element.Owner().GetOrAddComponent<Button>();
}

Label& CaptionOn(RectTransform& button, float fontSize) {
    // An existing caption keeps its own size and colour; the font size counts only when a label
    // has to be made, and is scaled by K here because AddLabel takes sizes as they are.
    if (Label* caption = FirstLabelOf(&button)) return *caption;
    return AddLabel(button, "Label", "", {fontSize * UiKit::K, theme::DarkInk});
}

std::string Headline(std::string_view name, std::string_view unknown) {
    return ToUpper(name.empty() ? unknown : name);
}

std::string WithNumber(std::string_view key, std::string_view fallback, int number) {
    // Replacement happens after the lookup, so each translation can put the number where it needs
    // it. A text without "{0}" comes out unchanged, without the number.
    return ReplaceAll(Loc::GetOr(key, fallback), "{0}", FormatValue(number, "n0"));
}

} // namespace tendrio::game::ChallengerParts
