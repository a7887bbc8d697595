/*
 * Builds the profile panel, where the player enters a name, picks a country and confirms. Unlike a
 * panel whose view is added last, this one has its view from the start, and the helpers write
 * straight into view.widgets. AddNameField must run before AddCountryField, which takes the name
 * field's image for the picker.
 */
#include "scenes/screens/profile/UsernameScreen.h"

#include "game/core/content/TendrioSkinCatalog.h"
#include "scenes/widgets/Widgets.h"

namespace tendrio::scenes {
namespace {

using game::UsernameView;

/// As wide as the country picker's popup, which opens just below the country field.
constexpr float FieldWidth = 310, FieldHeight = 56;
// The name field ends at 228 + 56 = 284 and the country's heading starts at 323 - 27 = 296, so 12
// units separate them.
constexpr float NameTop = 228, CountryTop = 323;

void AddHeader(UsernameView::Widgets& widgets, RectTransform& panel) {
    const game::TendrioSkinData& hero = game::TendrioSkinCatalog::GetSkin(game::TendrioColor::Blue);
    AddGlow(panel, "Glow", at::Top(0, -126, 250, 250), hero.uiColor.WithAlpha(0.45f));
    // The hero straddles the card's top edge: 74 of its 128 units rise above and 54 lie on the
    // card, which keeps it clear of the title at 88.
    AddPicture(panel, "Hero", at::Top(0, -74, 128, 128), HeroPortrait("icon"));
    widgets.profileTitle = AddText(panel, "ProfileTitle", at::Row(88, 52), "", type::Title.Sized(38));
    widgets.profileSubtitle = AddText(panel, "ProfileSubtitle", at::Row(142, 28), "", type::Body);

    const IconAndText gems = AddCurrencyPill(panel, "GemCounter", at::TopRight(20, 26, 116, 42), GemSprite());
    widgets.gemCounter = gems.root;
    widgets.gemIcon = gems.icon;
    widgets.gemCount = gems.label;
}

// Measures from the field's top, so a heading moves with its field. It starts 27 above and is 24
// high, which leaves 3 units between them.
Label& AddHeading(RectTransform& panel, std::string name, float fieldTop, const Words& words, const Type& type) {
    return AddText(panel, std::move(name), at::Top(0, fieldTop - 27, FieldWidth - 8, 24), words, type);
}

void AddNameField(UsernameView::Widgets& widgets, RectTransform& panel) {
    widgets.usernameHeading = AddHeading(panel, "UsernameHeading", NameTop, "", type::Value.Sized(16).Left());
    // Shares one line with the heading above: that one is aligned left, this one right, so both
    // texts must stay short enough not to meet.
    AddHeading(panel, "UsernameRules", NameTop, Localized("profile_name_rules"), type::Note.Sized(14).Right());
    widgets.usernameInput = AddTextField(panel, "UsernameInput", at::Top(0, NameTop, FieldWidth, FieldHeight), "");
    // The widest name allowed shrinks to fit rather than scrolling out of sight.
    constexpr float SmallestShare = 0.6f;
    // The label takes its size already scaled, so K is applied before the limits are worked out. A
    // full size of 30, for example, would allow shrinking to 18.
    const float size = FieldText.size * game::UiKit::K;
    widgets.usernameInput->TextLabel().SetAutoSize(SmallestShare * size, size);
}

void AddCountryField(UsernameView::Widgets& widgets, RectTransform& panel) {
    widgets.countryHeading = AddHeading(panel, "CountryHeading", CountryTop, "", type::Value.Sized(16).Left());
    RectTransform& field = AddRect(panel, "CountryPicker", at::Top(0, CountryTop, FieldWidth, FieldHeight));
    auto& picker = field.Add<game::CountryPicker>();
    // Needs the name field to exist already and to carry an Image on its own object, as both are
    // dereferenced unchecked.
    picker.SetFrame(*widgets.usernameInput->GetComponent<Image>());
    AddRim(field);
    // Captures nothing, so the picker may keep it and call it after this function has returned.
    picker.SetSearchTemplate([](RectTransform& menu) -> InputField& {
        return AddTextField(menu, "Search", at::Fill(), "", FieldText.Sized(16), "Search");
    });
    widgets.countryPicker = picker;
}

void AddButtons(UsernameView::Widgets& widgets, RectTransform& panel) {
    const Box confirmBox = at::Bottom(0, 88, FieldWidth, metric::ButtonHeight);
    Button& confirm = AddPriceButton(panel, "ConfirmButton", confirmBox, Tone::Gold, "", GemSprite());
    // The card dims it itself.
    confirm.SetColors({.pressed = confirm.Colors().pressed, .disabled = Color::White()});
    widgets.confirmBtn = confirm;
    widgets.confirmLabel = CaptionOf(confirm);
    widgets.confirmGemIcon = IconOf(confirm);
    // The caption ends in the price, so the gem follows it.
    widgets.confirmGemIcon->Owner().SetAsLastSibling();

    widgets.backBtn = AddTextButton(panel, "BackButton", at::Bottom(0, 24, 160, metric::TouchTarget), "");
    widgets.backLabel = CaptionOf(*widgets.backBtn);
}

} // namespace

UsernameView& AddUsernamePanel(RectTransform& card) {
    auto& view = AddPanel<UsernameView>(card, "UsernamePanel");
    RectTransform& panel = view.Rt();
    AddHeader(view.widgets, panel);
    AddNameField(view.widgets, panel);
    AddCountryField(view.widgets, panel);
    // Starts empty but has its space reserved, from 390 to 440 between the country field and the
    // divider, so an error message moves nothing else.
    view.widgets.usernameError =
        AddText(panel, "UsernameError", at::Row(390, 50, 40), "", type::Body.Sized(17).In(theme::Danger));
    AddDivider(panel, 450);
    view.widgets.profileNote = AddText(panel, "ProfileNote", at::Row(466, 52), "", type::Note);
    AddButtons(view.widgets, panel);
    return view;
}

} // namespace tendrio::scenes
