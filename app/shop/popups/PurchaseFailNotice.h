#pragma once

#include "app/shop/purchases/ShopService.h"

namespace tendrio::app {

class UnifiedUIService;

/// Tells the player in the message box why a purchase failed, so that a buy button never seems dead.
class PurchaseFailNotice : public Component, public IInjectDependency {
public:
    void InjectDependencies() override;

private:
    void Explain(const ShopService::PurchaseFailReport& report);

    Handle<UnifiedUIService> _unifiedUI;
};

} // namespace tendrio::app
