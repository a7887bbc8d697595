#pragma once

#include <deque>

#include "app/config/LocalGameError.h"
#include "app/presentation/text/DynamicContentLabel.h"
#include "framework/ui/UIPopup.h"
#include "platform/ui/Image.h"
#include "platform/ui/controls/Button.h"

namespace tendrio::app {

/// The app's message box: `co_await popup.Construct().SetTitle(text).SetCancelActive(true).Show()`. Callers that ask
/// while it is busy wait their turn, so every one of them is answered.
class InfoPopup : public UIPopup {
public:
    enum class Result { Accept, Cancel };

    /// One showing. A text that is left out stays as the last showing had it.
    struct ConstructData {
        std::optional<LocalizedString> Header;
        /// The message.
        std::optional<LocalizedString> Title;
        bool CancelActive = false;
        Handle<InfoPopup> Popup;

        [[nodiscard]] ConstructData SetHeader(LocalizedString text) const;
        [[nodiscard]] ConstructData SetTitle(LocalizedString text) const;
        [[nodiscard]] ConstructData SetCancelActive(bool active) const;
        /// The backend's words for the error as the message.
        [[nodiscard]] ConstructData SetError(LocalGameError error) const;
        Task<Result> Show() const { return Popup->Show(*this); }
    };

    /// A layout may lack any of these. Without a message label, the heading shows the message.
    Handle<DynamicContentLabel> TitleLabel, MessageLabel;
    Handle<Image> IconImage;
    Handle<Button> AcceptButton, CancelButton;

    ConstructData Construct() { return {.Popup = this}; }
    using UIElement::Show;
    /// Ends as cancelled when the app quits.
    Task<Result> Show(ConstructData data);

    void AcceptAction() { Respond(Result::Accept); }
    void CancelAction() { Respond(Result::Cancel); }
    void Respond(Result result);

private:
    struct Operation {
        ConstructData data;
        CompletionSource<Result> answer;
    };

    void OnCreate() override;
    void Present(const ConstructData& data);

    /// The first is on the screen.
    std::deque<Operation> _operations;
};

} // namespace tendrio::app
