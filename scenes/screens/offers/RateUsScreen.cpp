/*
 * Builds the panel that asks for a rating, with a row of stars that can be pressed, and finds the
 * store links it needs. AddRateUsPanel fills a RateUsView::Widgets, partly through AddStars, and
 * moves it into the view along with the result of ReadStoreLinks. The links are therefore read
 * once, when the panel is built, and not when a button is pressed.
 */
#include "game/ui/kit/OwnPortrait.h"
#include "platform/base/Files.h"
#include "platform/base/Format.h"
#include "platform/base/JsonReader.h"
#include "platform/scene/Resources.h"
#include "scenes/screens/offers/OfferScreens.h"
#include "scenes/widgets/Widgets.h"

namespace tendrio::scenes {
namespace {

using game::RateUsView;

void AddStars(RectTransform& frame, const Box& box, RateUsView::Widgets& widgets) {
    constexpr float Size = 58, SocketSize = 50, Pitch = 61;
    RectTransform& row = AddWell(frame, "Stars", box.Centered()).Rt();
    widgets.starsContainer = row;
    for (int index = 0; index < RateUsView::StarCount; ++index) {
        // The whole-number division puts the middle star at 0. With five stars, for example, the
        // offsets are -122, -61, 0, 61 and 122; an even count would sit off centre. The pitch of
        // 61 leaves 3 units between stars 58 wide.
        const float x = Pitch * static_cast<float>(index - RateUsView::StarCount / 2);
        // It shines through a star that is not lit, which alone would be too dark to see.
        AddIcon(row, "Socket", at::Center(x, 0, SocketSize, SocketSize), "Star", Color::Rgb(0x8f9fff));
        Image& star = AddPicture(row, "Star" + std::to_string(index + 1), at::Center(x, 0, Size, Size), StarSprite());
        // The picture has to catch presses itself, or the button added to it would never get one.
        star.SetRaycastTarget(true);
        // The view scales the stars, so they get no press animation of their own.
        widgets.starButtons[index] = star.Rt().Add<Button>();
    }
}

} // namespace

RateUsView::StoreLinks ReadStoreLinks() {
    // A registered resource wins and is returned unchanged. Its `appPage` must already be
    // complete, because the placeholder is filled in for the file alone.
    if (const auto registered = Resources::Load<RateUsView::StoreLinks>(StoreLinksPath)) return *registered;
    JsonReader links = JsonReader::FromFile(ContentPath(StoreLinksPath));
    const auto text = [&](std::string_view key) { return links.Require(key).As<std::string>(); };
    // With an `appPage` of "open:{0}" and a `packageId` of "abc" the result is "open:abc".
    return {.appPage = Format(text("appPage"), text("packageId")), .frontPage = text("frontPage")};
}

RateUsView& AddRateUsPanel(RectTransform& card) {
    RectTransform& panel = AddPanel(card, "RateUsPanel");
    RectTransform& frame =
        AddCard(panel, "Frame", at::Center(0, 0, RateUsView::CardWidth, RateUsView::CardHeight)).Rt();

    RateUsView::Widgets widgets;
    // The group sits on the panel, above the frame, so that fading it takes the whole card along.
    widgets.canvasGroup = panel.Add<CanvasGroup>();
    AddGlow(frame, "Glow", at::Top(0, -40, 280, 280), Color::Rgb(0x4f94ff, 0.45f));
    widgets.characterRect = AddPicture(frame, "Character", at::Top(0, 22, 140, 140), HeroPortrait("normal")).Rt();
    // The pointer to member picks which of a skin's pictures is used. It names the same pose that
    // the picture starts with.
    widgets.characterRect->Add<game::OwnPortrait>(&game::TendrioSkinData::normal);
    widgets.titleText = AddText(frame, "Title", at::Row(166, 46), "", type::Title.Sized(34).In(theme::Gold));
    AddDivider(frame, 220);
    widgets.subtitleEnjoyText = AddText(frame, "Question", at::Row(234, 32), "", type::Value.Sized(21));
    widgets.subtitleRateText = AddText(frame, "Prompt", at::Row(268, 22), "", type::Caption);
    AddStars(frame, at::Row(304, 76, 20), widgets);

    widgets.rateBtn = AddButton(frame, "RateButton", at::Row(396, metric::ButtonHeight, 20), Tone::Gold, "");
    widgets.rateText = CaptionOf(*widgets.rateBtn);
    widgets.laterBtn = AddTextButton(frame, "LaterButton", at::Bottom(0, 8, 160, 48), "");
    widgets.laterText = CaptionOf(*widgets.laterBtn);
    return panel.Add<RateUsView>(std::move(widgets), ReadStoreLinks());
}

} // namespace tendrio::scenes
