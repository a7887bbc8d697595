#include "app/shop/popups/PurchaseFailNotice.h"

#include "app/presentation/shared/UnifiedUIService.h"
#include "framework/injection/DependencyLocator.h"

namespace tendrio::app {

void PurchaseFailNotice::InjectDependencies() {
    _unifiedUI = DependencyLocator::Resolve<UnifiedUIService>();
    DependencyLocator::Resolve<ShopService>().OnPurchaseFail.Register({*this, &PurchaseFailNotice::Explain});
}

void PurchaseFailNotice::Explain(const ShopService::PurchaseFailReport& report) {
    _unifiedUI->InfoPopup->Construct().SetError(report.Error).Show();
}

} // namespace tendrio::app
