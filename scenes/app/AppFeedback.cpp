/*
 * Builds the feedback popup, the button that goes with it and the service template. The popup
 * builder lays out a card from top to bottom and stores the field, notices and buttons in the
 * popup's members, through which the popup's own code reaches them. The button needs no reference
 * to the popup, since its behaviour comes from a component added to its own object.
 */
#include "scenes/app/AppFeedback.h"

#include "app/feedback/ShowUserFeedbackButton.h"
#include "app/feedback/UserFeedbackPopup.h"
#include "app/feedback/UserFeedbackService.h"
#include "scenes/app/AppPopup.h"
#include "scenes/app/AppServices.h"

namespace tendrio::scenes {
namespace {

constexpr std::size_t LongestDescription = 1000;

// Returns the plate's transform so the caller can take its owner and handle icon, text and rim as
// one object. The icon spans 14 to 44 from the left, and the text begins at 56, which leaves a gap
// of 12.
RectTransform& AddFailureNotice(RectTransform& card, const Box& box) {
    RectTransform& notice = AddPlate(card, "Failure", box, theme::Danger.WithAlpha(0.14f), 14).Rt();
    AddRim(notice, theme::Danger.WithAlpha(0.6f), 14);
    AddIcon(notice, "Icon", at::Left(14, 0, 30, 30), "Offline", theme::Danger);
    AddText(notice, "Text", at::Fill(56, 4, 10, 4), Localized("feedback_failed"), type::Note.In(theme::Ink).Left());
    return notice;
}

} // namespace

Template UserFeedbackServiceTemplate() {
    return {"User Feedback Service", [](GameObject& root) { root.AddComponent<app::UserFeedbackService>(); }};
}

app::UserFeedbackPopup& AddUserFeedbackPopup(RectTransform& canvas) {
    auto& popup = canvas.AddChild("FeedbackPopup").Add<app::UserFeedbackPopup>();
    // As high as the settings card, which it covers.
    RectTransform& card = MakeAppPopup(popup, 560);
    AddTitle(card, Localized("feedback_title"));
    AddText(card, "Lead", at::Row(82, 52), Localized("feedback_lead"), type::Body);

    // Rows are placed by hand with a gap of 12: the lead ends at 82 + 52 = 134 and the field
    // starts at 146, then ends at 146 + 244 = 390 before the status row at 402. Changing one
    // height means moving the rows below it.
    popup.DescriptionField = AddTextField(card, "Description", at::Row(146, 244), Localized("feedback_placeholder"),
                                          type::Body.Aligned(TextAlignment::TopLeft));
    popup.DescriptionField->SetCharacterLimit(LongestDescription);

    // The note and the failure notice share this box, so either can take the other's place without
    // shifting the layout.
    const Box status = at::Row(402, 56);
    popup.Note = AddText(card, "Note", status, Localized("feedback_note"), type::Note).Owner();
    popup.FailureNotice = AddFailureNotice(card, status).Owner();

    popup.SubmitButton = AddButton(card, "SendButton", at::BottomRow(metric::CardPadding, metric::ButtonHeight),
                                   Tone::Gold, Localized("feedback_send"), "Mail");
    popup.CloseButton = AddCloseButton(card);
    return popup;
}

void AddFeedbackButton(RectTransform& slot) {
    Button& button = AddButton(slot, "FeedbackButton", at::Fill(), Tone::Indigo, Localized("feedback_button"), "Mail");
    button.Rt().Add<app::ShowUserFeedbackButton>();
}

} // namespace tendrio::scenes
