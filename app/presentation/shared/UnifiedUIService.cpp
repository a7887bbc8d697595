#include "app/presentation/shared/UnifiedUIService.h"

#include "framework/injection/DependencyLocator.h"

namespace tendrio::app {

void UnifiedUIService::BindDependencies() {
    DependencyLocator::RegisterSingle(*this);
}

void UnifiedUIService::PreCache() {
    ScreenFade->SetState(false);
    LoadingIndicator->SetActive(false);
}

} // namespace tendrio::app
