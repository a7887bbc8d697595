#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/ui/kit/SliderToggleHelper.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ScrollRect.h"
#include "platform/ui/controls/Slider.h"
#include "platform/ui/text/InputField.h"
#include "scenes/widgets/Surfaces.h"

/// What the player taps, drags and types in. Every button shrinks about its middle under a press, so that is where its
/// pivot is.
namespace tendrio::scenes {

/// A glossy button with the child "Label". With an icon (see `theme::Icon`), "Icon" and "Label" are in "Content".
Button& AddButton(RectTransform& parent, std::string name, const Box& box, Tone tone, const Words& words,
                  std::string_view icon = {});
/// A glossy button with a price or a prize beside its text: a picture that keeps its own colours.
Button& AddPriceButton(RectTransform& parent, std::string name, const Box& box, Tone tone, const Words& words,
                       std::shared_ptr<Sprite> picture);
/// An indigo button with "Icon" over a small "Label", 72 high or so: the doors of a menu.
Button& AddNavButton(RectTransform& parent, std::string name, const Box& box, std::string_view icon,
                     const Words& words);
/// A round button with the child "Icon".
Button& AddIconButton(RectTransform& parent, std::string name, const Box& box, std::string_view icon,
                      Color face = theme::Raised);
/// Dim text with no face: "No thanks".
Button& AddTextButton(RectTransform& parent, std::string name, const Box& box, const Words& words);
/// In the top corners of a card, level with its title.
Button& AddCloseButton(RectTransform& card, std::string name = "CloseButton");
Button& AddBackButton(RectTransform& card, std::string name = "BackButton");
/// "PauseButton", of glass, for a HUD.
Button& AddPauseButton(RectTransform& hud, const Box& box);
/// Makes a button of any surface, such as a tile or a row.
Button& MakeButton(Image& face);

/// The parts of a button or a tab from here. Each throws when the button has none.
Label& CaptionOf(const Button& button);
Image& FaceOf(const Button& button);
Image& IconOf(const Button& button);

struct Tab {
    std::string name;
    Words words;
};

/// Equal tabs in a dark strip, the first one chosen. A view shows its choice by the colours of `FaceOf` and
/// `CaptionOf`: `theme::Raised` and `theme::Ink`, against clear and `theme::Dim`.
std::vector<Button*> AddTabs(RectTransform& parent, std::string name, const Box& box, const std::vector<Tab>& tabs);

/// From 0 to 1. All of the box catches the finger, so make it `metric::TouchTarget` high.
Slider& AddSlider(RectTransform& parent, std::string name, const Box& box);
/// An on/off switch, 68 by 36 in the middle of its box, on the same element as its `Slider`.
game::SliderToggleHelper& AddSwitch(RectTransform& parent, std::string name, const Box& box);

inline constexpr Type FieldText = type::Value.Sized(20).Left();
/// With a type that wraps, such as `type::Body.Aligned(TextAlignment::TopLeft)`, it takes several lines.
InputField& AddTextField(RectTransform& parent, std::string name, const Box& box, const Words& placeholder,
                         const Type& type = FieldText, std::string_view icon = {});

/// A clipped viewport whose `Content()` hangs from its top; whoever fills that sets its height.
ScrollRect& AddScrollList(RectTransform& parent, std::string name, const Box& box);

} // namespace tendrio::scenes
