/*
 * Sets the frame pace when the component is created, then on the first frame reports the launch to
 * analytics and starts the first level's load.
 */
#include "app/startup/Bootstrap.h"

#include "app/analytics/AnalyticsService.h"
#include "framework/injection/DependencyLocator.h"
#include "platform/base/Math.h"
#include "platform/scene/Application.h"

namespace tendrio::app {

void Bootstrap::InjectDependencies() {
    _levels = DependencyLocator::Resolve<LevelsService>();
}

void Bootstrap::OnCreate() {
    constexpr int UsualFrameRate = 60;
    Application& app = Application::Get();
    const int refreshRate = RoundToInt(static_cast<float>(app.displayRefreshRate));
    app.verticalSync = false;
    // A display that reports no rate gives 0, and the app then runs at 60. A rate of 59.94 is
    // rounded to 60.
    app.targetFrameRate = refreshRate > 0 ? refreshRate : UsualFrameRate;
}

void Bootstrap::OnFirstFrame() {
    auto& analytics = DependencyLocator::Resolve<AnalyticsService>();
    analytics.SendStartupStageEvent("bootstrap", "started", 0);
    analytics.SendFirstOpenEvent();
    if (StartingScene.Enabled()) {
        _levels->Load(StartingScene.Value());
    } else {
        _levels->Reload();
    }
}

} // namespace tendrio::app
