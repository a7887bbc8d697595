/*
 * Builds the interface that the whole app shares: feedback popup, busy sign, curtain and message
 * box, all on one canvas. BuildUnifiedUI makes the service first and then stores each part in it
 * as it is built. The order of those calls is also the drawing order, as later siblings cover
 * earlier ones.
 */
#include "app/feedback/UserFeedbackPopup.h"
#include "app/presentation/shared/UnifiedUIService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/layout/LayoutElement.h"
#include "scenes/app/AppFeedback.h"
#include "scenes/app/AppPopup.h"
#include "scenes/app/AppServices.h"

namespace tendrio::scenes {
namespace {

/// One button alone takes the whole row.
Button& AddAnswer(RectTransform& row, std::string name, Tone tone, const Words& words) {
    Button& button = AddButton(row, std::move(name), at::Center(0, 0, 0, metric::ButtonHeight), tone, words);
    // With no preferred width and equal flexible shares, two buttons split the row evenly, however
    // long their captions are.
    button.Rt().Add<LayoutElement>(LayoutElement::Settings{.preferredWidth = 0, .flexibleWidth = 1});
    return button;
}

app::InfoPopup& AddInfoPopup(RectTransform& canvas) {
    auto& popup = canvas.AddChild("InfoPopup").Add<app::InfoPopup>();
    RectTransform& card = MakeAppPopup(popup, 372);

    AddGlow(card, "Glow", at::Top(0, -22, 176, 176), theme::Cyan.WithAlpha(0.3f));
    // A radius of 38 on a side of 76 makes the plate a circle; the rim must keep the same radius
    // to follow it.
    RectTransform& badge = AddPlate(card, "Badge", at::Top(0, 28, 76, 76), theme::Well, 38).Rt();
    AddRim(badge, theme::Cyan.WithAlpha(0.6f), 38);
    popup.IconImage = AddIcon(badge, "Icon", at::Center(0, 0, 44, 44), "Info", theme::Cyan);
    popup.TitleLabel = AddDynamicText(card, "Title", at::Row(116, 44), Localized("info_popup_header"), type::Title);
    popup.MessageLabel = AddDynamicText(card, "Message", at::Row(164, 104, 32), "", type::Body.Sized(20));
    // What a notice that names a deep folder needs, and the card still fits a phone's screen.
    constexpr float MostExtraHeight = 240;
    // The card may grow from 372 to at most 612. The label can be fetched without a check because
    // AddDynamicText puts its component on the text's own object.
    GrowWithText(card, *popup.MessageLabel->Owner().GetComponent<Label>(), MostExtraHeight);

    RectTransform& answers =
        AddLineUp(card, "Answers", at::BottomRow(metric::CardPadding, metric::ButtonHeight), metric::Gap);
    popup.CancelButton = AddAnswer(answers, "CancelButton", Tone::Indigo, Localized("info_popup_cancel"));
    popup.AcceptButton = AddAnswer(answers, "AcceptButton", Tone::Gold, Localized("info_popup_accept"));
    return popup;
}

app::LoadingIndicator& AddLoadingIndicator(RectTransform& canvas) {
    RectTransform& root = AddRect(canvas, "LoadingIndicator");
    auto& indicator = root.Add<app::LoadingIndicator>();
    AddScrim(root);
    RectTransform& plate = AddPlate(root, "Plate", at::Center(0, 0, 104, 104), theme::Row, 28).Rt();
    AddRim(plate, theme::Rim, 28);
    AddGlow(plate, "Glow", at::Center(0, 0, 120, 120), theme::Cyan.WithAlpha(0.2f));
    AddSpinner(plate, "Spinner", at::Center(0, 0, 56, 56));
    // The plate takes the card's part here: it springs while the scrim only fades. MakeAppPopup is
    // not used, so no KeyBlocker is added either.
    AddPopMotions(indicator, plate);
    return indicator;
}

app::ScreenFadeUI& AddScreenFade(RectTransform& canvas) {
    RectTransform& curtain = AddScrim(canvas, "ScreenFade", theme::Scrim.WithAlpha(1)).Rt();
    auto& fade = curtain.Add<app::ScreenFadeUI>();
    // The scrim's colour is opaque, so the group's alpha alone decides how much of the curtain
    // shows.
    fade.CanvasGroup = curtain.Add<CanvasGroup>();
    return fade;
}

void BuildUnifiedUI(GameObject& root) {
    auto& canvas = root.AddComponent<Canvas>();
    canvas.SetSortingOrder(AppLayer::Shared);
    auto& service = root.AddComponent<app::UnifiedUIService>();
    service.NoticeTable = TableEntry("").table;
    // From back to front: a message must be readable over all the rest.
    service.UserFeedbackPopup = AddUserFeedbackPopup(canvas.Rt());
    service.LoadingIndicator = AddLoadingIndicator(canvas.Rt());
    service.ScreenFade = AddScreenFade(canvas.Rt());
    service.InfoPopup = AddInfoPopup(canvas.Rt());
}

} // namespace

Template UnifiedUITemplate() {
    return {"Unified UI", BuildUnifiedUI};
}

} // namespace tendrio::scenes
