#include "app/presentation/shared/UnifiedUIService.h"

#include "framework/injection/DependencyLocator.h"
#include "platform/base/Format.h"
#include "platform/base/Notices.h"
#include "platform/device/Localization.h"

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
    for (const Notice& notice : Notices::Take()) {
        const std::string words = Format(Localization::Get(NoticeTable, Notices::KeyOf(notice.kind)), notice.path,
                                         Notices::AsideName(notice));
        // Nobody waits for the answer. A text that is no key of the table is shown as it is.
        InfoPopup->Construct()
            .SetHeader({NoticeTable, "info_popup_header"})
            .SetTitle({NoticeTable, words})
            .SetCancelActive(false)
            .Show();
    }
}

} // namespace tendrio::app
