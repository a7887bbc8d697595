#include "app/startup/AsyncRetryContext.h"

#include "app/analytics/AnalyticsService.h"
#include "app/presentation/shared/UnifiedUIService.h"
#include "framework/injection/DependencyLocator.h"
#include "platform/async/Waits.h"

namespace tendrio::app {

void AsyncRetryContext::Clear(const ClearDelegate& clear, std::string_view stage) {
    try {
        if (clear) clear();
    } catch (...) {
        Log::Error("Exception On {0}", fmt::format("Clearing {}", stage));
        Log::Exception();
    }
}

Task<> AsyncRetryContext::HandleError(std::string stage, LocalGameError error, std::optional<LocalGameError> before) {
    // About the time that another copy of the game takes to give its connection back once it is closed.
    constexpr float BusyPauseSeconds = 5;
    const Handle analytics = DependencyLocator::Resolve<AnalyticsService>();
    analytics->SendLoadingScreenError(stage, error);
    const bool saidOnce = error == LocalGameError::ServerBusy || error == LocalGameError::Untrusted;
    if (saidOnce && before == error) {
        co_await DelayRealtime(BusyPauseSeconds);
    } else {
        co_await DependencyLocator::Resolve<UnifiedUIService>().InfoPopup->Construct().SetError(error).Show();
    }
    analytics->SendLoadingScreenRetry();
}

} // namespace tendrio::app
