#pragma once

#include "app/presentation/text/DynamicContentLabel.h"
#include "framework/ui/UIElement.h"
#include "scenes/widgets/Widgets.h"

namespace tendrio::scenes {

/// The sorting orders of the app's canvases.
namespace AppLayer {
/// Above the game but for its intro film, which starts while the bar runs out and should be seen from its beginning.
inline constexpr int LoadingScreen = 1000;
/// From here on they wait for the player, so they are above that film too, whose order is 32,767.
inline constexpr int Popups = 40'000;
/// The message box, the busy sign and the curtain.
inline constexpr int Shared = 40'100;
inline constexpr int Cheats = 40'200;
inline constexpr int Ads = 40'300;
} // namespace AppLayer

/// Makes a popup of an element that covers its canvas: a scrim, a card of that height in design units, and the motions
/// that open and close it. Gives the card, to be filled.
///
///     auto& popup = canvas.AddChild("RewardPopup").Add<RewardPopup>();
///     RectTransform& card = MakeAppPopup(popup, 320);
RectTransform& MakeAppPopup(UIElement& popup, float height);

/// The motions alone: the element fades in while `body` springs up, and fades out while that shrinks.
void AddPopMotions(UIElement& element, Transform& body);

/// A short fade of the element. It runs in real time, since popups come up while the game stands still.
MotionSequencePlayer& AddFade(RectTransform& element, float from, float to);

/// A text of the game's string table, for a service to show later.
LocalizedString TableEntry(std::string key);

/// A label for the app to write to.
app::DynamicContentLabel& AddDynamicText(RectTransform& parent, std::string name, const Box& box, const Words& words,
                                         const Type& type);

} // namespace tendrio::scenes
