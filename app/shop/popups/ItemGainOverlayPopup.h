#pragma once

#include "app/shop/purchases/ShopService.h"
#include "framework/ui/UIPopup.h"
#include "platform/scene/Template.h"

namespace tendrio::app {

/// A popup that tells what a purchase brought. It has no way of closing itself: its builder gives it a button for that.
class ItemGainOverlayPopup : public UIPopup {
public:
    virtual void SetData(const ShopService::PurchaseSuccessReport& report) = 0;
    /// Shows it, and ends when it has been hidden.
    virtual Task<> Display(CancellationToken cancellation);
};

/// Lists bundles, one row each: a product's gains, or any other reward.
class DefaultShopPurchaseSuccessPopup : public ItemGainOverlayPopup {
public:
    /// Builds a row, whose root is an IShopItemBundleDisplayUI.
    Template BundleTemplate;
    /// The rows' parent.
    Handle<GameObject> List;

    void SetData(const ShopService::PurchaseSuccessReport& report) override { SetData(report.Product.Gains); }
    void SetData(std::span<const ItemBundle> bundles);

private:
    void AddItem(const ItemBundle& bundle);

    std::vector<Handle<GameObject>> _entries;
};

} // namespace tendrio::app
