#include "app/startup/AsyncRetryContext.h"

#include "app/analytics/AnalyticsService.h"
#include "app/presentation/shared/UnifiedUIService.h"
#include "framework/injection/DependencyLocator.h"

namespace tendrio::app {

void AsyncRetryContext::Clear(const ClearDelegate& clear, std::string_view stage) {
    try {
        if (clear) clear();
    } catch (...) {
        Log::Error("Exception On {0}", fmt::format("Clearing {}", stage));
        Log::Exception();
    }
}

Task<> AsyncRetryContext::HandleError(std::string stage, LocalGameError error) {
    const Handle analytics = DependencyLocator::Resolve<AnalyticsService>();
    analytics->SendLoadingScreenError(stage, error);
    co_await DependencyLocator::Resolve<UnifiedUIService>().InfoPopup->Construct().SetError(error).Show();
    analytics->SendLoadingScreenRetry();
}

} // namespace tendrio::app
