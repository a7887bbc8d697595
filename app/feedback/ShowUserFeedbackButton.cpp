/*
 * Opens the feedback popup from the button on the same object: the UI service is resolved at
 * injection, and the click is connected on the first frame.
 */
#include "app/feedback/ShowUserFeedbackButton.h"

#include "app/feedback/UserFeedbackPopup.h"
#include "app/presentation/shared/UnifiedUIService.h"
#include "framework/injection/DependencyLocator.h"

namespace tendrio::app {

void ShowUserFeedbackButton::InjectDependencies() {
    _unifiedUI = DependencyLocator::Resolve<UnifiedUIService>();
}

void ShowUserFeedbackButton::OnFirstFrame() {
    GetComponent<Button>()->OnClick.Subscribe(*this, &ShowUserFeedbackButton::ClickAction);
}

void ShowUserFeedbackButton::ClickAction() {
    _unifiedUI->UserFeedbackPopup->Show();
}

} // namespace tendrio::app
