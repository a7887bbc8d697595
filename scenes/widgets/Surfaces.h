#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/Image.h"
#include "scenes/widgets/Texts.h"

/// What screens show and stand on. Only the scrim and the card catch taps. Pictures, icons and light have their pivot
/// in their middle; the rest keep that of their box.
namespace tendrio::scenes {

/// The colour of a button or a tile. A card has one gold button; pink is for rivals, indigo for all that is second.
enum class Tone { Gold, Pink, Cyan, Indigo };

/// The sliced faces, for a view that swaps them.
std::shared_ptr<Sprite> ButtonFace(Tone tone);
std::shared_ptr<Sprite> TileFace(Tone tone);

/// Darkens the whole screen, even from inside a panel that is scaled down.
Image& AddScrim(RectTransform& parent, std::string name = "Scrim", Color color = theme::Scrim);
Image& AddCard(RectTransform& parent, std::string name, const Box& box);
/// An element that covers a canvas and is scaled about its middle like the shared card.
RectTransform& AddFitted(RectTransform& parent);
/// A card in the middle of a canvas, of the shared card's width and scaled to fit the screen like it. The scale is on
/// a parent of the card's, so the card's own is free for animation.
Image& AddPopupCard(RectTransform& parent, std::string name, float height);
/// Makes a card taller by what its text, a row of the card, needs beyond the room it was given, so that a long one,
/// such as a message that names a deep folder, keeps the size it is read at. Past `mostExtra`, in design units, the
/// text shrinks, as any text too long for its box does.
void GrowWithText(RectTransform& card, Label& text, float mostExtra);

Image& AddPlate(RectTransform& parent, std::string name, const Box& box, Color color, float radius = 16);
/// A thin outline along a plate's edge, as its child "Rim".
Image& AddRim(RectTransform& plate, Color color = theme::Rim, float radius = 16);
/// The dark hollow that holds a list or a group of controls.
Image& AddWell(RectTransform& parent, std::string name, const Box& box);
/// One line of a list; the player's own is gold.
Image& AddListRow(RectTransform& parent, std::string name, const Box& box, bool own = false);
/// A large glossy panel with a coloured rim: a mode, a skin, a player.
Image& AddTile(RectTransform& parent, std::string name, const Box& box, Tone tone);
Image& AddDivider(RectTransform& parent, float y);

/// Undistorted in its box. The sprite may be none, for a view to set.
Image& AddPicture(RectTransform& parent, std::string name, const Box& box, std::shared_ptr<Sprite> sprite,
                  Color color = Color::White());
/// See `theme::Icon`.
Image& AddIcon(RectTransform& parent, std::string name, const Box& box, std::string_view icon,
               Color color = theme::Ink);
/// A round light, to put behind a picture at two or three times its size.
Image& AddGlow(RectTransform& parent, std::string name, const Box& box, Color color);
/// Slowly turning rays, behind a prize.
Image& AddRays(RectTransform& parent, std::string name, const Box& box, Color color);
Image& AddSpinner(RectTransform& parent, std::string name, const Box& box, Color color = theme::Cyan);

/// Pictures of the world that screens reuse.
std::shared_ptr<Sprite> StarSprite();
std::shared_ptr<Sprite> GemSprite();
/// The hero in its first colour: "normal", "dead", "icon" and so on.
std::shared_ptr<Sprite> HeroPortrait(std::string_view pose);

struct IconAndText {
    RectTransform& root;
    Image& icon;
    Label& label;
};

/// A balance in a dark pill; 116 by 40 holds seven digits. The children are `iconName` and "Count".
IconAndText AddCurrencyPill(RectTransform& parent, std::string name, const Box& box, std::shared_ptr<Sprite> icon,
                            std::string iconName = "Icon");
/// "Icon" beside "Label", the two centred together however long the text is.
IconAndText AddIconText(RectTransform& parent, std::string name, const Box& box, std::shared_ptr<Sprite> icon,
                        const Words& words, const Type& type = type::Value);
/// The empty or failed state of a list: "Icon" over "Label" in the middle of the parent.
IconAndText AddNotice(RectTransform& parent, std::string name, std::string_view icon, const Words& words);
/// A small coloured pill with dark text, such as "NEW BEST". It gives the label; the pill is its parent.
Label& AddChip(RectTransform& parent, std::string name, const Box& box, const Words& words, Color color = theme::Gold);
/// It gives the bar "Fill", whose fill amount is the progress; the track is its parent.
Image& AddProgressBar(RectTransform& parent, std::string name, const Box& box, Color color = theme::Cyan);
/// Likewise, as a ring that fills clockwise.
Image& AddProgressRing(RectTransform& parent, std::string name, const Box& box, Color color = theme::Gold);

} // namespace tendrio::scenes
