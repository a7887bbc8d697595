#include "app/shop/popups/ItemGainOverlays.h"

#include "app/shop/items/ItemsService.h"
#include "framework/injection/DependencyLocator.h"

namespace tendrio::app {
namespace {

bool IsUnlockOnly(const ProductConfig& product) {
    return std::ranges::none_of(product.Gains, [](const ItemBundle& gain) { return gain.Item->Stackable; });
}

} // namespace

void ItemGainOverlays::InjectDependencies() {
    _shop = DependencyLocator::Resolve<ShopService>();
    _notifications = DependencyLocator::Resolve<NotificationsService>();
    _items = DependencyLocator::Resolve<ItemsService>();
}

void ItemGainOverlays::OnCreate() {
    _shop->OnPurchaseSuccess.Register({*this, &ItemGainOverlays::ShopPurchaseSuccessCallback});
    _notifications->OnNotificationOpen.Register({*this, &ItemGainOverlays::NotificationOpenCallback});
}

void ItemGainOverlays::ShopPurchaseSuccessCallback(const ShopEntry& report) {
    // The game flies the no-ads rewards in by itself.
    if (IsUnlockOnly(report.Product) || report.Product.Grants(_items->Shortcuts().NoAds)) return;
    EnqueueEntry(report);
}

void ItemGainOverlays::NotificationOpenCallback(const NotificationEntry& report) {
    if (report.Payload.HasReward()) EnqueueEntry(report);
}

void ItemGainOverlays::EnqueueEntry(Entry entry) {
    _queue.push_back(std::move(entry));
    if (_queue.size() == 1) DisplayLoop(DestroyToken());
}

Task<> ItemGainOverlays::DisplayLoop(CancellationToken cancellation) {
    const auto display = [&](const auto& entry) { return Prepare(entry).Display(cancellation); };
    for (; !_queue.empty(); _queue.pop_front()) {
        try {
            co_await std::visit(display, _queue.front());
        } catch (...) {
            if (IsCancellation()) throw;
            Log::Exception();
        }
    }
}

ItemGainOverlayPopup& ItemGainOverlays::Evaluate(const ShopService::PurchaseSuccessReport& report) const {
    const Handle<ItemGainOverlayPopup>* own = ShopPopups.TryGetValue(report.Product.ID);
    return own ? **own : *DefaultPopup;
}

ItemGainOverlayPopup& ItemGainOverlays::Prepare(const ShopEntry& entry) {
    ItemGainOverlayPopup& popup = Evaluate(entry);
    popup.SetData(entry);
    return popup;
}

ItemGainOverlayPopup& ItemGainOverlays::Prepare(const NotificationEntry& entry) {
    DefaultPopup->SetData(entry.Payload.Reward);
    return *DefaultPopup;
}

} // namespace tendrio::app
