/*
 * Builds the main menu's panel in code and hands the parts that change at run time to a MenuView.
 * AddMenu creates the panel and passes one MenuView::Widgets through the section helpers:
 * AddHeading returns its label, while the others write what they make into the struct. The struct
 * is moved into the view at the very end, so a widget must be stored before that to reach it. The
 * challenger, skins and no-ads buttons are not stored; they carry names that MenuView declares,
 * which ties the two sides together. Boxes take plain layout units, but values given straight to a
 * component are multiplied by K first.
 */
#include "scenes/screens/menu/Menu.h"

#include "game/core/content/TendrioSkinCatalog.h"
#include "platform/graphics/Sprite.h"
#include "platform/scene/Resources.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "scenes/widgets/Widgets.h"

namespace tendrio::scenes {
namespace {

using game::MenuView;
using game::UiKit::K;

// The bands stand 14 units apart: the header ends at 20 + 66 = 86 and the modes start at 100, then
// end at 282, with the duels at 296. Changing one height means moving the tops below it.
constexpr float HeaderTop = 20, HeaderHeight = 66;
constexpr float ModesTop = 100, ModesHeight = 182;
constexpr float DuelsTop = 296;
constexpr float DoorHeight = 76;
// Two counters and the 4 units between them fill the header exactly: 31 + 4 + 31 = 66.
constexpr float CounterWidth = 112, CounterHeight = 31;

// The blue skin supplies the profile picture as first built and the hero drawn on the endless
// card. The reference points into the catalog, so nothing is copied here.
const game::TendrioSkinData& FirstSkin() {
    return game::TendrioSkinCatalog::GetSkin(game::TendrioColor::Blue);
}

/// Its children, which have faces of one size, share its width: one that is hidden leaves no hole.
RectTransform& AddSharedRow(RectTransform& parent, std::string name, const Box& box) {
    RectTransform& row = AddRect(parent, std::move(name), box);
    // The group is told to control widths only, so a child's height still comes from its own box.
    row.Add<HorizontalLayoutGroup>(LayoutGroup::Settings{
        .spacing = metric::Gap * K, .alignment = anchor::Center, .controlWidth = true, .expandWidth = true});
    return row;
}

// Half of what is left of the card's width after both paddings and the one gap between two faces.
// In a shared row the group sets the final width; the height given here is the part that stays.
Box HalfRow(float height) {
    return at::Center(0, 0, (metric::CardWidth - 2 * metric::CardPadding - metric::Gap) / 2, height);
}

/// High enough to clear the hero, who waits in the cavern just above the card.
Label& AddHeading(RectTransform& panel) {
    // Negative tops lie above the panel's edge. The logo spans -194 to -104 and the kicker -108 to
    // -84, which leaves 84 units for the hero.
    AddGlow(panel, "LogoGlow", at::Top(0, -270, 480, 240), theme::Cyan.WithAlpha(0.16f));
    AddText(panel, "Logo", at::Row(-194, 90, 8), "TENDRIO", type::Logo.Sized(68));
    return AddText(panel, "Kicker", at::Row(-108, 24), "", type::Caption.Sized(15).With(&Type::tracking, 0.22f));
}

// One button covers the whole profile, so that a press on the picture, the name or the edit label
// opens the same thing.
void AddProfile(RectTransform& panel, MenuView::Widgets& widgets) {
    constexpr float Width = 252, TextLeft = 70;
    const Box box = at::TopLeft(metric::CardPadding, HeaderTop, Width, HeaderHeight);
    RectTransform& profile = AddRect(panel, "Profile", box.Centered());
    widgets.profileContainer = profile;
    // The image is fully transparent and is there to give the button a surface that can be
    // pressed; without it the gaps between the picture and the texts would not respond.
    widgets.editProfileBtn = MakeButton(AddRect(profile, "EditProfileButton").Add<Image>(Color::Clear()));

    RectTransform& face = widgets.editProfileBtn->Rt();
    AddGlow(face, "Glow", at::Left(-26, 0, 112, 112), theme::Cyan.WithAlpha(0.2f));
    widgets.profileIcon = AddPicture(face, "Hero", at::Left(0, 0, 60, 60), Resources::Load<Sprite>(FirstSkin().icon));
    widgets.profileNameText =
        AddText(face, "PlayerName", at::Fill(TextLeft, 8, 0, 30), "", type::Value.Sized(21).Left().HoldsAnyName());
    // The texts start at 70, which is 10 clear of the 60-unit picture. The label below starts 21
    // further in, past the 15-unit icon and a gap of 6.
    AddIcon(face, "EditIcon", at::BottomLeft(TextLeft, 12, 15, 15), "Edit", theme::Dim);
    AddText(face, "EditLabel", at::Fill(TextLeft + 21, 38, 0, 10), Localized("menu_edit_profile"),
            type::Caption.Sized(12.5f).Left());
}

/// The layout places the container, which leaves the pill inside it free to shake.
MenuView::Counter AddCounter(RectTransform& column, std::string name, std::shared_ptr<Sprite> icon,
                             std::string iconName) {
    RectTransform& container = AddRect(column, std::move(name), at::Center(0, 0, CounterWidth, CounterHeight));
    const IconAndText pill = AddCurrencyPill(container, "Pill", at::Fill(), std::move(icon), std::move(iconName));
    return {container, pill.icon, pill.label};
}

void AddCounters(RectTransform& panel, MenuView::Widgets& widgets) {
    RectTransform& column =
        AddRect(panel, "Counters", at::TopRight(metric::CardPadding, HeaderTop, CounterWidth, HeaderHeight));
    column.Add<VerticalLayoutGroup>(LayoutGroup::Settings{.spacing = 4 * K, .alignment = anchor::Center});
    widgets.stars = AddCounter(column, "StarsContainer", StarSprite(), "StarIcon");
    widgets.gems = AddCounter(column, "DiamondContainer", GemSprite(), "GemIcon");
    // Read from the gem counter made just above, so it has to stay after that assignment. It is
    // the rectangle around the icon, not the icon's own.
    widgets.gemFlyFrom = widgets.gems.icon->Rt().ParentRect();
    // Both labels come from the same pill helper, so they are renamed here to be told apart by
    // name.
    widgets.stars.count->Owner().SetName("StarsCount");
    widgets.gems.count->Owner().SetName("GemsCount");
    // The container is the column's child, so switching it off, and not just the pill, takes the
    // counter out of the layout.
    widgets.gems.container->SetActive(false);
}

/// The view colours the plate and its outline; the tile lies over it like tinted glass.
MenuView::ModeCard AddModeCard(RectTransform& row, std::string name, Tone tone, Color light, const Words& title) {
    // Builds the parts the two modes share and leaves an empty "Art" rectangle, which AddModes
    // fills through ArtOf with a picture of the mode's own.
    constexpr float Radius = 23;
    MenuView::ModeCard mode;
    mode.card = AddPlate(row, std::move(name), HalfRow(ModesHeight), theme::Row, Radius);
    mode.button = MakeButton(*mode.card);
    RectTransform& card = mode.card->Rt();
    mode.outline = card.Add<Outline>(Color::Clear(), Vector2::Splat(1.2f * K));

    AddTile(card, "Tile", at::Fill(-0.5f), tone).SetAlpha(0.85f);
    AddGlow(card, "Glow", at::Top(0, -22, 168, 168), light.WithAlpha(0.3f));
    AddRect(card, "Art", at::Top(0, 12, 140, 100));
    AddIconText(card, "Title", at::BottomRow(37, 30, 10), theme::Icon("Play"), title, type::Heading.Sized(18))
        .icon.SetColor(light);
    RectTransform& record = AddLineUp(card, "Record", at::BottomRow(15, 22, 8), 6);
    AddText(record, "Caption", at::Center(0, 0, 40, 22), Localized("menu_best"), type::Caption.In(theme::Soft));
    mode.best = AddText(record, "Best", at::Center(0, 0, 80, 22), "0", type::Value.Sized(16).In(theme::Gold));
    mode.check = AddText(card, "Check", at::TopRight(10, 8, 26, 28), "✓", type::Value.In(light).Glowing());
    return mode;
}

// Looks the child up by name and dereferences the result at once, so the card must come from
// AddModeCard and the name "Art" must match in both places.
RectTransform& ArtOf(const MenuView::ModeCard& mode) {
    return RectTransform::Of(*mode.card->Owner().Find("Art"));
}

// The rope is 58 long, centred at (-19, -19) and tilted by 22 degrees, so its ends fall near (-46,
// -30) and (8, -8). The first meets the crystal's middle at (-44, -28) and the second lies within
// the hero's 78-unit picture. Moving any one of the three breaks the join.
void DrawSwingingHero(RectTransform& art) {
    AddPlate(art, "Rope", at::Center(-19, -19, 58, 3), theme::Cyan, 1.5f).Rt().SetLocalAngle(-22);
    AddGlow(art, "CrystalGlow", at::Center(-44, -28, 80, 80), theme::Cyan.WithAlpha(0.45f));
    AddPicture(art, "Crystal", at::Center(-44, -28, 46, 46), Resources::Load<Sprite>("World/Anchors/prism"));
    AddPicture(art, "Hero", at::Center(22, 4, 78, 78), Resources::Load<Sprite>(FirstSkin().attached))
        .Rt()
        .SetLocalAngle(22);
}

void AddModes(RectTransform& panel, MenuView::Widgets& widgets) {
    RectTransform& row = AddSharedRow(panel, "Modes", at::Row(ModesTop, ModesHeight));
    widgets.endless = AddModeCard(row, "EndlessCard", Tone::Cyan, theme::Cyan, Localized("endless"));
    DrawSwingingHero(ArtOf(widgets.endless));
    widgets.timeTrial = AddModeCard(row, "TimeTrialCard", Tone::Pink, theme::Pink, Localized("timetrial"));
    AddPicture(ArtOf(widgets.timeTrial), "Stopwatch", at::Fill(4), theme::Art("Badges/Stopwatch"));
}

// Lays a second face over the versus button, with its own name and price, and leaves it switched
// off. The view gets the overlay and the price label, so it can show the lock without rebuilding
// the button.
void AddVersusLock(RectTransform& button, MenuView::Widgets& widgets) {
    Image& face = AddRect(button, "Lock").Add<Image>(ButtonFace(Tone::Indigo));
    // Presses must pass through the lock to the button under it, so a locked button still receives
    // them.
    face.SetRaycastTarget(false);
    RectTransform& plate = face.Rt();
    AddIconText(plate, "Name", at::Row(8, 24, 8), theme::Icon("Lock"), Localized("menu_versus"),
                type::ButtonText.Sized(16));
    const IconAndText price =
        AddIconText(plate, "Price", at::Row(31, 22, 8), GemSprite(), "", type::Value.Sized(14).In(theme::Soft));
    // The helper puts the icon before the text; moving it last makes the gem follow the price.
    price.icon.Owner().SetAsLastSibling();
    plate.SetActive(false);
    widgets.versusLockOverlay = plate;
    widgets.versusLockLabel = price.label;
}

void AddDuels(RectTransform& panel, MenuView::Widgets& widgets) {
    RectTransform& row = AddSharedRow(panel, "Duels", at::Row(DuelsTop, metric::ButtonHeight));
    const Box half = HalfRow(metric::ButtonHeight);
    AddButton(row, std::string(MenuView::ChallengerButtonName), half, Tone::Gold, Localized("menu_challenger"));
    Button& versus = AddButton(row, "VersusButton", half, Tone::Pink, Localized("menu_versus"), "Swords");
    widgets.versusBtn = versus;
    // The image and its unlocked face are kept together so that the face can be put back after a
    // change. The tone here has to match the one the button is made with above.
    widgets.versusBtnImage = FaceOf(versus);
    widgets.versusUnlockedSprite = ButtonFace(Tone::Pink);
    AddVersusLock(versus.Rt(), widgets);
}

void AddDoors(RectTransform& panel, MenuView::Widgets& widgets) {
    // Places a door in one of four columns, counted from 0, of the row along the panel's bottom
    // edge.
    const auto addDoor = [&](int column, std::string name, std::string_view icon, std::string key) -> Button& {
        const Box box = at::BottomRow(22, DoorHeight).Column(column, 4, 1, 10);
        return AddNavButton(panel, std::move(name), box, icon, Localized(std::move(key)));
    };
    widgets.ranksBtn = addDoor(0, "RanksButton", "Trophy", "menu_ranks");
    addDoor(1, std::string(MenuView::CustomizeButtonName), "Skins", "menu_skins");
    widgets.rateUsBtn = addDoor(2, "RateUsButton", "Heart", "menu_rate");
    widgets.settingsBtn = addDoor(3, "SettingsButton", "Settings", "menu_settings");

    // A negative offset hangs the button below the card: its lower edge is 76 under the card's
    // and, being 54 high, its upper edge is 22 under.
    AddButton(panel, std::string(MenuView::NoAdsButtonName), at::Bottom(0, -76, 204, 54), Tone::Indigo,
              Localized("menu_no_ads"), "NoAds")
        .SetActive(false);
}

} // namespace

MenuView& AddMenu(RectTransform& card) {
    RectTransform& panel = AddRect(card, "MenuPanel");
    // Switched off before anything is added, so the menu stays unseen until something activates
    // the panel.
    panel.SetActive(false);
    MenuView::Widgets widgets;
    widgets.menuKicker = AddHeading(panel);
    AddProfile(panel, widgets);
    AddCounters(panel, widgets);
    AddModes(panel, widgets);
    AddDuels(panel, widgets);
    AddDoors(panel, widgets);
    return panel.Add<MenuView>(std::move(widgets));
}

} // namespace tendrio::scenes
