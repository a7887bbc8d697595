#pragma once

#include "app/presentation/shared/InfoPopup.h"
#include "app/presentation/shared/LoadingIndicator.h"
#include "app/presentation/shared/ScreenFadeUI.h"
#include "framework/injection/DependencyInjector.h"

namespace tendrio::app {

class UserFeedbackPopup;

/// How services reach the pieces of UI that any of them may raise over whatever is on the screen.
class UnifiedUIService : public Component, public IBindDependency, public IPreCache {
public:
    Handle<ScreenFadeUI> ScreenFade;
    Handle<app::InfoPopup> InfoPopup;
    Handle<app::UserFeedbackPopup> UserFeedbackPopup;
    Handle<app::LoadingIndicator> LoadingIndicator;

    /// The table of the message box's texts. A notice is shown as it stands, since no entry bears its words.
    std::string NoticeTable;

    void BindDependencies() override;
    /// Puts the fade and the indicator to rest; popups do that themselves.
    void PreCache() override;

private:
    /// Shows each of the player's notices once in the message box, and the game goes on meanwhile.
    void OnFrame() override;
};

} // namespace tendrio::app
