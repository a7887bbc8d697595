/*
 * Builds the special offer in two parts: the small button with a countdown that sits on the HUD,
 * and the panel it advertises, with three boosts to buy for stars. Each boost is described by a
 * constexpr Boost, which AddBoostRow turns into a row and AddOwnedMark into the mark that takes
 * the place of its buy button. The two views receive their widgets by move once all of them are
 * built.
 */
#include "platform/graphics/Sprite.h"
#include "scenes/screens/offers/OfferScreens.h"
#include "scenes/widgets/Widgets.h"

namespace tendrio::scenes {
namespace {

using game::SpecialOfferView;

// What sets one row apart from another. The name is also the stem of the owned mark's name:
// "Row_Revive" gives "Row_Revive_Owned".
struct Boost {
    const char* name;
    const char* art;
    Color glow;
};

constexpr Boost Revive{"Row_Revive", "ZandovarArt/ui/ReviveIcon", theme::Pink};
constexpr Boost Energy{"Row_Energy", "ZandovarArt/gameplay/Energy icon", theme::Gold};
constexpr Boost Shield{"Row_Shield", "World/Pickups/shield", theme::Cyan};

/// Where the buy button was, and outside the row's group, so that the dimming of a bought row leaves it bright.
GameObject& AddOwnedMark(RectTransform& popup, const Boost& boost, float top) {
    // These repeat the numbers in AddBoostRow, since the mark is placed on the popup and not in
    // the row; change both together. For the row at 144 the mark's top is 144 + (88 - 58) / 2 =
    // 159 and its right inset is 20 + 12 = 32, just where the button is.
    constexpr float RowMargin = 20, Inset = 12, Width = 104, Height = 58, RowHeight = 88;
    const Box box = at::TopRight(RowMargin + Inset, top + (RowHeight - Height) / 2, Width, Height);
    RectTransform& mark =
        AddPlate(popup, std::string(boost.name) + "_Owned", box, theme::Success.WithAlpha(0.14f), 18).Rt();
    AddRim(mark, theme::Success, 18);
    AddIconText(mark, "Owned", at::Fill(8, 0, 8, 0), theme::Icon("Check"), Localized("specialoffer_owned"),
                type::Value.Sized(16).In(theme::Success));
    return mark.Owner();
}

SpecialOfferView::Row AddBoostRow(RectTransform& popup, const Boost& boost, float top) {
    RectTransform& row = AddWell(popup, boost.name, at::Row(top, 88, 20)).Rt();
    AddGlow(row, "Glow", at::Left(-12, 0, 108, 108), boost.glow.WithAlpha(0.35f));
    AddPicture(row, "ItemIcon", at::Left(14, 0, 56, 56), Sprite::LoadResource(boost.art));
    // The texts start at 82, past the icon's edge at 14 + 56 = 70, and stop 120 short of the
    // right, which clears the button's 12 + 104 = 116.
    Label& detail = AddText(row, "Detail", at::Fill(82, 46, 120, 18), "", type::Note.Sized(14).Left());
    Button& buy = AddPriceButton(row, "BuyButton", at::Right(12, 0, 104, 58), Tone::Indigo, "", StarSprite());
    // Members in braces are evaluated in order, so the title and then the owned mark are created
    // while the row is being returned. The button had to exist earlier, because its caption and
    // icon are looked up from it.
    return {.group = row.Add<CanvasGroup>(),
            .title = AddText(row, "Title", at::Fill(82, 18, 120, 40), "", type::Value.Sized(21).Left()),
            .detail = detail,
            .btn = buy,
            .costText = CaptionOf(buy),
            .costIcon = IconOf(buy),
            .ownedMark = AddOwnedMark(popup, boost, top)};
}

} // namespace

game::SpecialOfferButtonView& AddSpecialOfferButton(RectTransform& hud, const Box& box) {
    RectTransform& root = AddPanel(hud, "SpecialOfferButton", box.Centered());
    // Short enough to keep off the pause button, the combo line and the star meter beside it.
    AddRays(root, "Shine", at::Fill(-10), theme::Gold.WithAlpha(0.7f));

    game::SpecialOfferButtonView::Widgets widgets;
    // The inset of 3 leaves room for the countdown ring around the face: in a box of 68 the face
    // is 62 wide.
    Image& face = AddPicture(root, "ButtonFace", at::Fill(3), theme::Art("Surfaces/Round"), theme::Row);
    face.SetRaycastTarget(true);
    // The view pulses the face, so it gets no press animation of its own.
    widgets.btn = face.Rt().Add<Button>();
    widgets.offerIcon = AddPicture(face.Rt(), "OfferIcon", at::Center(0, -2, 40, 40), theme::Art("Badges/Gift"));
    widgets.countdownRing = AddProgressRing(root, "CountdownRing", at::Fill());

    // The plate and the digits use one box, so they stay aligned. It hangs 12 below the button and
    // overlaps it by 10, and the plate is made opaque to keep the ring from showing through the
    // digits.
    const Box tag = at::Bottom(0, -12, 32, 22);
    AddRim(AddPlate(root, "TimerPlate", tag, theme::Well.WithAlpha(1), 11).Rt(), theme::Gold, 11);
    widgets.timerText = AddText(root, "TimerText", tag, "", type::Value.Sized(14));
    return root.Add<game::SpecialOfferButtonView>(std::move(widgets));
}

SpecialOfferView& AddSpecialOfferPanel(RectTransform& card) {
    RectTransform& panel = AddPanel(card, "SpecialOfferPanel");
    AddRays(panel, "Rays", at::Top(0, -190, 340, 340), theme::Gold.WithAlpha(0.5f));
    RectTransform& popup = AddCard(panel, "Popup", at::Fill()).Rt();
    AddPicture(popup, "Gift", at::Top(0, -72, 100, 100), theme::Art("Badges/Gift"));

    SpecialOfferView::Widgets widgets;
    widgets.titleText = AddText(popup, "Title", at::Row(36, 44, 68), "", type::Title.Sized(28).In(theme::Gold));
    widgets.closeBtn = AddCloseButton(popup);
    AddText(popup, "Lead", at::TopLeft(26, 92, 230, 40), Localized("specialoffer_lead"), type::Body.Left());
    const IconAndText balance =
        AddCurrencyPill(popup, "Balance", at::TopRight(20, 92, 116, 40), StarSprite(), "StarIcon");
    widgets.starsContainer = balance.root;
    widgets.starIconImage = balance.icon;
    widgets.starsCountText = balance.label;

    // Rows 88 high at steps of 98 leave gaps of 10; the last one ends at 428.
    widgets.revive = AddBoostRow(popup, Revive, 144);
    widgets.energy = AddBoostRow(popup, Energy, 242);
    widgets.shield = AddBoostRow(popup, Shield, 340);

    // The footnote and the collect button occupy the same place, so which of them shows is left to
    // the view.
    const Box footer = at::BottomRow(metric::CardPadding, 68, 20);
    widgets.footnote = AddText(popup, "Footnote", footer, "", type::Note);
    widgets.collectAllBtn = AddButton(popup, "CollectAllButton", footer, Tone::Gold, "", "Video");
    widgets.collectAllText = CaptionOf(*widgets.collectAllBtn);
    return panel.Add<SpecialOfferView>(std::move(widgets));
}

} // namespace tendrio::scenes
