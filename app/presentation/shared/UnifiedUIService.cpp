#include "app/presentation/shared/UnifiedUIService.h"

#include "framework/injection/DependencyLocator.h"
#include "platform/base/Notices.h"

namespace tendrio::app {

void UnifiedUIService::BindDependencies() {
    DependencyLocator::RegisterSingle(*this);
}

void UnifiedUIService::PreCache() {
    ScreenFade->SetState(false);
    LoadingIndicator->SetActive(false);
}

} // namespace tendrio::app

namespace tendrio::app {

void UnifiedUIService::OnFrame() {
    for (std::string& text : Notices::Take()) {
        // Nobody waits for the answer.
        InfoPopup->Construct()
            .SetHeader({NoticeTable, "info_popup_header"})
            .SetTitle({NoticeTable, std::move(text)})
            .SetCancelActive(false)
            .Show();
    }
}

} // namespace tendrio::app
