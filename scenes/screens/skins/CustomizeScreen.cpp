/*
 * Builds the panel for choosing a skin: a balance of stars, a grid with one slot for each colour,
 * and an apply button with a note above it. The view is attached first, to a panel that is still
 * inactive, and the helpers then write into its own widget struct through a reference. Everything
 * visible hangs from a card frame that fills the panel.
 */
#include "scenes/screens/skins/CustomizeScreen.h"

#include "game/core/content/TendrioSkinCatalog.h"
#include "platform/base/Format.h"
#include "platform/graphics/Sprite.h"
#include "platform/ui/Shadow.h"
#include "scenes/widgets/Widgets.h"

namespace tendrio::scenes {
namespace {

using game::CustomizeView;

constexpr int SlotsPerLine = 3;
// The grid starts 16 below the balance pill, which ends at 76 + 42 = 118.
constexpr float SlotsTop = 134, SlotHeight = 112;

// The lock and the equipped mark both use this same corner, so if both were active they would
// cover each other. The object is returned so that the view can switch the badge as a whole.
GameObject& AddCornerBadge(RectTransform& slot, std::string name, std::string_view icon, Color face, Color ink) {
    Image& badge = AddPicture(slot, std::move(name), at::TopRight(7, 7, 30, 30), theme::Art("Surfaces/Round"), face);
    AddIcon(badge.Rt(), "Icon", at::Fill(7), icon, ink);
    return badge.Owner();
}

CustomizeView::SkinSlotUI AddSlot(RectTransform& card, game::TendrioColor color) {
    const game::TendrioSkinData& skin = game::TendrioSkinCatalog::GetSkin(color);
    const int index = static_cast<int>(color);
    const float top = SlotsTop + static_cast<float>(index / SlotsPerLine) * (SlotHeight + metric::Gap);
    const Box cell = at::Row(top, SlotHeight).Column(index % SlotsPerLine, SlotsPerLine);

    Image& frame = AddTile(card, Format("Slot{0}", index), cell, Tone::Indigo);
    RectTransform& slot = frame.Rt();
    AddGlow(slot, "Glow", at::Center(0, 4, 124, 124), skin.uiColor.WithAlpha(0.3f));
    return {.color = color,
            .button = MakeButton(frame),
            .frame = frame,
            .icon = AddPicture(slot, "Icon", at::Center(-2, 2, 90, 90), Sprite::LoadResource(skin.icon)),
            .lockOverlay = AddCornerBadge(slot, "Lock", "Lock", theme::Well, theme::Soft),
            .equippedMark = AddCornerBadge(slot, "Equipped", "Check", theme::Success, theme::DarkInk)};
}

void AddBalance(CustomizeView::Widgets& widgets, RectTransform& card) {
    const IconAndText stars = AddCurrencyPill(card, "StarsContainer", at::Top(0, 76, 140, 42), StarSprite());
    stars.label.Owner().SetName("StarsCount");
    widgets.starsContainer = stars.root;
    widgets.starsIcon = stars.icon;
    widgets.starsCount = stars.label;
}

void AddApplyButton(CustomizeView::Widgets& widgets, RectTransform& card) {
    const Box box = at::BottomRow(metric::CardPadding, metric::ButtonHeight);
    Button& apply = AddPriceButton(card, "ApplyButton", box, Tone::Gold, "", StarSprite());
    IconOf(apply).Rt().Add<Outline>(Color::Rgb(0x8a5206), Vector2::Splat(2));
    widgets.applyBtn = apply;
    widgets.applyBtnText = CaptionOf(apply);
    // The icon's object is kept, not its image, so that it can be switched off and leave the
    // caption alone.
    widgets.starIcon = IconOf(apply).Owner();
    const float noteBottom = metric::CardPadding + metric::ButtonHeight + 6;
    widgets.refusalNote =
        AddText(card, "RefusalNote", at::BottomRow(noteBottom, 20), "", type::Note.Sized(14).In(theme::Pink));
    // The two faces that the view can swap; the button starts with the gold one. CaptionOn gives
    // both tones the same dark ink, so a swap needs no new text colour.
    widgets.normalBtn = ButtonFace(Tone::Cyan);
    widgets.unlockBtn = ButtonFace(Tone::Gold);
}

} // namespace

CustomizeView& AddCustomizePanel(RectTransform& card) {
    auto& view = AddPanel<CustomizeView>(card, "CustomizePanel");
    CustomizeView::Widgets& widgets = view.widgets;
    RectTransform& frame = AddCard(view.Rt(), "Frame", at::Fill()).Rt();
    widgets.titleText = AddTitle(frame, "");
    widgets.closeBtn = AddCloseButton(frame);
    AddBalance(widgets, frame);
    for (const game::TendrioColor color : game::AllTendrioColors) widgets.slots.push_back(AddSlot(frame, color));
    // AddSlot builds its tiles in indigo too, so a new slot already has the normal look.
    widgets.slotNormalSprite = TileFace(Tone::Indigo);
    widgets.slotSelectedSprite = TileFace(Tone::Cyan);
    AddApplyButton(widgets, frame);
    return view;
}

} // namespace tendrio::scenes
