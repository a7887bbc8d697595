#pragma once

#include "framework/ui/UIPopup.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/InputField.h"

namespace tendrio::app {

/// Where the player writes to us. What was typed stays, through closing and through failures, until it has arrived.
/// Sending is offered only once there is something to send.
class UserFeedbackPopup : public UIPopup {
public:
    Handle<InputField> DescriptionField;
    Handle<Button> SubmitButton, CloseButton;
    /// After a failed submission, the notice stands in the place of the note.
    Handle<GameObject> Note, FailureNotice;

    void SubmitAction() { SubmitProcedure(); }
    void CloseAction() { Hide(); }

private:
    void OnCreate() override;
    void OnEnable() override;
    Task<> SubmitProcedure();
    void ShowFailure(bool failed);
    void OfferSending();
};

} // namespace tendrio::app
