#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "game/ui/competition/OptionalWidgets.h"
#include "game/ui/kit/UiKit.h"
#include "platform/ui/Image.h"
#include "platform/ui/controls/Button.h"

/// The pieces from which the three challenger cards build themselves, in design units.
namespace tendrio::game::ChallengerParts {

struct Lettering {
    float size;
    Color color;
    FontWeight weight = FontWeight::DisplayBold;
};

/// The child of that name; when the scene has none, the one that `build` makes under that name, in canvas units.
RectTransform& AdoptOrBuild(RectTransform& card, const std::string& name,
                            std::invocable<const std::string&> auto build) {
    if (auto* adopted = ChildComponent<RectTransform>(&card, name)) return *adopted;
    RectTransform& built = build(name);
    UiKit::ScaleTree(built);
    return built;
}

/// Fills its parent.
Label& AddLabel(RectTransform& parent, const std::string& name, std::string_view text, const Lettering& lettering);
/// One centred line across its parent, less `inset` on each side.
Label& AddRow(RectTransform& parent, const std::string& name, std::string_view text, const Lettering& lettering,
              float top, float height, float inset);
RectTransform& AddPlate(RectTransform& parent, const std::string& name, Color color);
RectTransform& AddGoldButton(RectTransform& card, const std::string& name, float top, Vector2 size, float fontSize);
/// `inset` is from the card's top right corner.
RectTransform& AddCloseButton(RectTransform& card, const std::string& name, Vector2 inset, Color color);

Button& ButtonOn(RectTransform& element);
/// The button's first text, which is made when it has none.
Label& CaptionOn(RectTransform& button, float fontSize);

/// In capitals; `unknown` for an empty name.
std::string Headline(std::string_view name, std::string_view unknown);
/// The text of `key` with a number, grouped, in place of "{0}".
std::string WithNumber(std::string_view key, std::string_view fallback, int number);

} // namespace tendrio::game::ChallengerParts
