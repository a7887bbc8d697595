#include "app/shop/popups/ItemGainOverlayPopup.h"

#include "app/shop/popups/ShopItemBundleUI.h"
#include "framework/core/signals/SignalEventExtensions.h"

namespace tendrio::app {

Task<> ItemGainOverlayPopup::Display(CancellationToken cancellation) {
    Show();
    return AwaitSignal(OnHideEnd, std::move(cancellation));
}

void DefaultShopPurchaseSuccessPopup::SetData(std::span<const ItemBundle> bundles) {
    for (const Handle<GameObject>& entry : std::exchange(_entries, {})) entry->DestroyImmediately();
    for (const ItemBundle& bundle : bundles) AddItem(bundle);
}

void DefaultShopPurchaseSuccessPopup::AddItem(const ItemBundle& bundle) {
    GameObject& row = BundleTemplate.Instantiate(List.Get());
    _entries.emplace_back(row);
    row.GetComponent<IShopItemBundleDisplayUI>()->Display(bundle);
}

} // namespace tendrio::app
