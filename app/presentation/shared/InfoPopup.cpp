/*
 * Runs one message box for many callers by queueing their requests. Show appends a request and
 * presents it at once only when no other is pending; a button press reaches Respond, which takes
 * the front request, hides the box, presents the next one and then completes the answer. The front
 * of the queue is therefore the request on the screen, and it stays there until it is answered.
 */
#include "app/presentation/shared/InfoPopup.h"

#include "app/backend/BackendService.h"
#include "framework/injection/DependencyLocator.h"
#include "platform/base/Log.h"
#include "platform/scene/Application.h"

namespace tendrio::app {

InfoPopup::ConstructData InfoPopup::ConstructData::SetHeader(LocalizedString text) const {
    // Filled by position, so the order must match the field declarations. The receiver is
    // unchanged; callers must use the returned copy.
    return {std::move(text), Title, CancelActive, Popup};
}

InfoPopup::ConstructData InfoPopup::ConstructData::SetTitle(LocalizedString text) const {
    return {Header, std::move(text), CancelActive, Popup};
}

InfoPopup::ConstructData InfoPopup::ConstructData::SetCancelActive(bool active) const {
    return {Header, Title, active, Popup};
}

InfoPopup::ConstructData InfoPopup::ConstructData::SetError(LocalGameError error) const {
    return SetTitle(DependencyLocator::Resolve<BackendService>().ErrorLocalizations.Get(error));
}

void InfoPopup::OnCreate() {
    UIPopup::OnCreate();
    if (AcceptButton) AcceptButton->OnClick.Subscribe(*this, &InfoPopup::AcceptAction);
    if (CancelButton) CancelButton->OnClick.Subscribe(*this, &InfoPopup::CancelAction);
}

Task<InfoPopup::Result> InfoPopup::Show(ConstructData data) {
    const CompletionSource<Result> answer;
    _operations.push_back({data, answer});
    if (_operations.size() == 1) Present(data);
    return AsyncExtensions::Await(answer, Application::Get().ExitToken());
}

void InfoPopup::Respond(Result result) {
    if (_operations.empty()) return Log::Error("No Info Popup Operation Defined");
    // Copied out first, because pop_front destroys the operation that holds it.
    const CompletionSource<Result> answer = _operations.front().answer;
    _operations.pop_front();
    Hide();
    if (!_operations.empty()) Present(_operations.front().data);
    // Comes last, so whoever it wakes finds the queue and the screen already moved on.
    answer.TrySetResult(result);
}

void InfoPopup::Present(const ConstructData& data) {
    // With no MessageLabel both texts go to TitleLabel, and the message, set second, replaces the
    // header.
    const auto& messageLabel = MessageLabel ? MessageLabel : TitleLabel;
    if (TitleLabel && data.Header) TitleLabel->SetStringReference(*data.Header);
    if (messageLabel && data.Title) messageLabel->SetStringReference(*data.Title);
    if (CancelButton) CancelButton->SetActive(data.CancelActive);
    Show();
}

} // namespace tendrio::app
