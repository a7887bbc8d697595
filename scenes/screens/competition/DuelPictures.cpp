/*
 * Builds the pictures and the status button that several duel screens share, taking colour, tone
 * and skin from a single value, the side. In the composed pictures the glow or rays go in first
 * and the hero or trophy after them, so that the picture lies on top. Heroes start with a sprite
 * from the catalog and also get a portrait component for their side.
 */
#include "scenes/screens/competition/DuelPictures.h"

#include "game/core/content/TendrioSkinCatalog.h"
#include "game/ui/kit/OwnPortrait.h"
#include "platform/graphics/Sprite.h"
#include "platform/scene/Resources.h"

namespace tendrio::scenes {
namespace {

// Blue and pink are only the skins that the pictures are built with.
const game::TendrioSkinData& SkinOf(Side side) {
    using enum game::TendrioColor;
    return game::TendrioSkinCatalog::GetSkin(side == Side::Player ? Blue : Pink);
}

// Shares the picture's centre and scales its size: a picture of 76 at 1.9 gives a halo of 144.4.
Box Halo(const Box& picture, float scale) {
    return at::Center(0, 0, picture.sizeDelta.x * scale, picture.sizeDelta.y * scale);
}

} // namespace

Color ColorOf(Side side) {
    return side == Side::Player ? theme::Gold : theme::Pink;
}

Tone ToneOf(Side side) {
    return side == Side::Player ? Tone::Gold : Tone::Pink;
}

RectTransform& AddDuelist(RectTransform& parent, std::string name, const Box& box, Side side) {
    RectTransform& duelist = AddRect(parent, std::move(name), box);
    AddGlow(duelist, "Glow", Halo(box, 1.9f), ColorOf(side).WithAlpha(0.35f));
    Image& hero = AddPicture(duelist, "Hero", at::Fill(), Resources::Load<Sprite>(SkinOf(side).icon));
    // Each portrait is told which field of the skin it shows, and it must be the one the sprite
    // was loaded from: `icon` here, `stunned` in the lost art.
    if (side == Side::Player) {
        hero.Rt().Add<game::OwnPortrait>(&game::TendrioSkinData::icon);
    } else {
        hero.Rt().Add<game::RivalPortrait>(&game::TendrioSkinData::icon);
    }
    return duelist;
}

OutcomeArt AddOutcomeArt(RectTransform& card, const Box& box) {
    RectTransform& won = AddPanel(card, "Won", box);
    AddRays(won, "Rays", Halo(box, 2.1f), theme::Gold.WithAlpha(0.45f));
    AddPicture(won, "Trophy", at::Fill(), theme::Art("Badges/Trophy"));

    RectTransform& lost = AddPanel(card, "Lost", box);
    AddGlow(lost, "Glow", Halo(box, 2.1f), theme::Pink.WithAlpha(0.35f));
    Image& hero = AddPicture(lost, "Hero", at::Fill(), Resources::Load<Sprite>(SkinOf(Side::Player).stunned));
    hero.Rt().Add<game::OwnPortrait>(&game::TendrioSkinData::stunned);
    return {won, lost};
}

Button& AddStatusButton(RectTransform& parent, std::string name, const Box& box, float captionSize) {
    Button& button = AddButton(parent, std::move(name), box, Tone::Gold, "");
    CaptionOf(button).SetTextStyle(type::ButtonText.Sized(captionSize).ToTextStyle());
    // This is a copy, so the new disabled colour reaches the button only through SetColors.
    ColorBlock colors = button.Colors();
    colors.disabled = Color::Rgb(0xc8c8e0);
    button.SetColors(colors);
    return button;
}

} // namespace tendrio::scenes
