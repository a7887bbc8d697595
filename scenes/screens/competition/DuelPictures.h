#pragma once

#include "scenes/widgets/Widgets.h"

/// The pictures that the screens of duels share. The heroes wear the skins of their sides, but whatever skins are worn,
/// gold stands for the player here and pink for the rival.
namespace tendrio::scenes {

enum class Side { Player, Rival };

Color ColorOf(Side side);
Tone ToneOf(Side side);

/// A hero in its glow. It gives the element that holds both.
RectTransform& AddDuelist(RectTransform& parent, std::string name, const Box& box, Side side);

struct OutcomeArt {
    RectTransform& won;
    RectTransform& lost;
};

/// "Won", a trophy in rays, and "Lost", a dazed hero, both inactive in the same square.
OutcomeArt AddOutcomeArt(RectTransform& card, const Box& box);

/// For a wide button whose caption goes on telling what happens while it cannot be pressed.
Button& AddStatusButton(RectTransform& parent, std::string name, const Box& box, float captionSize);

} // namespace tendrio::scenes
