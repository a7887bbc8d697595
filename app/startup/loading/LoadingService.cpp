/*
 * Claims the loading screen for one operation, shows it, and runs the operation until it ends or
 * throws.
 */
#include "app/startup/loading/LoadingService.h"

#include "app/analytics/AnalyticsService.h"
#include "framework/injection/DependencyLocator.h"
#include "platform/base/ScopeExit.h"
#include "platform/scene/Application.h"

namespace tendrio::app {

LoadingScreen& ILoadingOperation::LoadingScreen() {
    return *DependencyLocator::Resolve<LoadingService>().Screen;
}

void LoadingService::BindDependencies() {
    DependencyLocator::RegisterSingle(*this);
}

Task<> LoadingService::Load(std::shared_ptr<ILoadingOperation> operation) {
    // Thrown before the scope guard exists, so a refused call leaves the running load's claim and
    // screen alone.
    if (_current) throw LoadingBusyError();
    _current = operation;
    const auto timing = DependencyLocator::Resolve<AnalyticsService>().GetLoadingScreenHandle(operation->ID());
    const ScopeExit release = [this, timing] {
        // The screen may already be destroyed when a load ends, so the handle is tested first.
        if (Screen) Screen->Hide();
        _current.reset();
        timing->Stop();
    };

    // Emptied before it is shown, so that the last load's full bar is not seen.
    Screen->Reset();
    Screen->Show();
    co_await operation->Load(Application::Get().ExitToken());
}

} // namespace tendrio::app
