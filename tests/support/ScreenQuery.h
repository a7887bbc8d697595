#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Vector.h"

/// What is on the screen, as a player would judge it.
///
/// A target is an object's name, or a path such as "Settings/Close" whose earlier names are ancestors, not necessarily
/// direct ones. Of several objects that match, the one that is showing, or that can be touched, is meant. Where there
/// is none or more than one, a `PlayError` says why.
namespace tendrio {

class GameObject;

namespace ScreenQuery {

/// Showing or not, in all scenes.
std::vector<GameObject*> FindAll(std::string_view target);
/// The only match that is showing; when none is, the only match.
GameObject& Find(std::string_view target);

/// Active, and with a graphic on or below it that can be seen inside the picture and its masks. It may be covered.
bool IsShowing(std::string_view target);
/// The text of the first visible label on or below the target.
std::string TextOf(std::string_view target);
/// The texts of all visible labels, back to front.
std::vector<std::string> VisibleTexts();

enum class Touch {
    Tap,  ///< Needs an interactable control that someone listens to.
    Drag, ///< Needs something that takes drags.
    Any,  ///< Needs only to reach the target.
};

/// The pixel at a fraction of the target's rect, checked through real hit testing.
Vector2 PointToTouch(std::string_view target, Touch touch, Vector2 fraction);
/// None when it can be tapped.
std::optional<std::string> WhyNotTappable(std::string_view target);

/// A line for each visible label that overflows its rect, lacks a glyph, or is cut by the picture's edge or a mask.
/// Text that is merely scrolled out of its list does not count. A label that holds one of the players' `names` may end
/// in an ellipsis, but must not shrink too small to read on a phone.
std::vector<std::string> ClippedLabels(std::span<const std::string> names = {});
/// A line for each pair of visible labels whose texts run into each other with no plate between them.
std::vector<std::string> OverlappingLabels();
/// For a run's frame, whose parts are known by the roles that the screens give them: a line for each two pieces of the
/// HUD that run into each other, unless one sets its words wholly on the other's plate; for each label or marker that
/// follows the world and runs into a piece of the HUD or a banner, whatever lies above; for each of those that leaves
/// the safe area; for the hero under a piece of the HUD that has not faded to a trace; and for each thing in the world
/// across words that stand on no plate, save floating feedback, which rises from the things it tells of. What a card
/// covers does not count. A frame with no piece of a HUD, or no
/// label over the world, is itself a fault: there was nothing to judge.
std::vector<std::string> CrowdedRunFrame();

} // namespace ScreenQuery

} // namespace tendrio
