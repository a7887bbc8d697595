/*
 * Drives the feedback form: edits decide whether sending is offered, and a submission awaits
 * UserFeedbackService before it empties the field and hides the popup.
 */
#include "app/feedback/UserFeedbackPopup.h"

#include "app/feedback/UserFeedbackService.h"
#include "framework/injection/DependencyLocator.h"
#include "platform/base/Strings.h"

namespace tendrio::app {

void UserFeedbackPopup::OnCreate() {
    UIPopup::OnCreate();
    SubmitButton->OnClick.Subscribe(*this, &UserFeedbackPopup::SubmitAction);
    CloseButton->OnClick.Subscribe(*this, &UserFeedbackPopup::CloseAction);
    DescriptionField->OnValueChanged.Subscribe(*this, [this](const std::string&) { OfferSending(); });
}

void UserFeedbackPopup::OnEnable() {
    ShowFailure(false);
    // Closing keeps the text, so the button has to be set from what the field already holds.
    OfferSending();
}

Task<> UserFeedbackPopup::SubmitProcedure() {
    if (IsBlank(DescriptionField->Text())) co_return;
    ShowFailure(false);
    try {
        auto& service = DependencyLocator::Resolve<UserFeedbackService>();
        co_await service.Submit(UserFeedbackReport::Create(DescriptionField->Text()));
    } catch (...) {
        // A cancelled submission shows no notice, but is rethrown like a failure, which also skips
        // the clearing below.
        if (!IsCancellation()) ShowFailure(true);
        throw;
    }
    DescriptionField->SetText("");
    OfferSending();
    Hide();
}

void UserFeedbackPopup::OfferSending() {
    SubmitButton->SetInteractable(!IsBlank(DescriptionField->Text()));
}

void UserFeedbackPopup::ShowFailure(bool failed) {
    Note->SetActive(!failed);
    FailureNotice->SetActive(failed);
}

} // namespace tendrio::app
