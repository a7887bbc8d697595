#pragma once

#include "framework/injection/DependencyInjector.h"
#include "platform/scene/Component.h"

namespace tendrio::app {

class UnifiedUIService;

/// Makes the button beside it open the feedback popup.
class ShowUserFeedbackButton : public Component, public IInjectDependency {
public:
    void InjectDependencies() override;

private:
    void OnFirstFrame() override;
    void ClickAction();

    Handle<UnifiedUIService> _unifiedUI;
};

} // namespace tendrio::app
