/*
 * Turns the design-unit `Type` and the `Words` of a screen into a finished label. `AddText`
 * creates it empty, styles it and leaves the text to `SetWords`, which either writes it or hands
 * the label to a `LocalizedText`.
 */
#include "scenes/widgets/Texts.h"

#include "game/ui/kit/Loc.h"
#include "platform/ui/text/LocalizedText.h"

namespace tendrio::scenes {

Words Localized(std::string key) {
    Words words(std::move(key));
    words.isKey = true;
    return words;
}

TextStyle Type::ToTextStyle() const {
    // Every length in the style derives from this. A size of 20 with `smallest` at 0.6 shrinks no
    // further than 12 times `K`, and tracking, being in ems, scales along.
    const float canvasSize = size * game::UiKit::K;
    return {.font = game::UiKit::FontFor(weight),
            .size = canvasSize,
            .alignment = alignment,
            .wordWrap = wraps,
            .overflow = shrinks ? TextOverflow::Ellipsis : TextOverflow::Overflow,
            .autoSize = {shrinks, canvasSize * smallest, canvasSize},
            .characterSpacing = tracking * canvasSize,
            .richText = rich};
}

Label& AddText(RectTransform& parent, std::string name, const Box& box, const Words& words, const Type& type) {
    Label& label = AddRect(parent, std::move(name), box).Add<Label>("", type.ToTextStyle());
    label.SetColor(type.color);
    label.SetGlow(type.glow);
    label.SetRaycastTarget(false);
    SetWords(label, words);
    return label;
}

void SetWords(Label& label, const Words& words) {
    if (words.isKey) {
        label.Rt().Add<LocalizedText>().SetStringReference({std::string(game::Loc::Table), words.text});
    } else {
        label.SetText(words.text);
    }
}

Label& AddTitle(RectTransform& card, const Words& words, Color color, std::string name) {
    // Spans 22 to 66 below the card's top, with 72 kept free at the sides.
    return AddText(card, std::move(name), at::Row(22, 44, 72), words, type::Title.In(color));
}

} // namespace tendrio::scenes
