#pragma once

#include <deque>
#include <variant>

#include "app/notifications/NotificationsService.h"
#include "app/shop/popups/ItemGainOverlayPopup.h"
#include "framework/core/collections/KeyValueList.h"

namespace tendrio::app {

/// Shows what each purchase and each opened notification brought: one popup at a time, in order of arrival. The items
/// are in the inventory before their popup is queued.
class ItemGainOverlays : public Component, public IInjectDependency {
public:
    Handle<DefaultShopPurchaseSuccessPopup> DefaultPopup;
    /// By product ID, for the products that have a popup of their own.
    KeyValueList<std::string, Handle<ItemGainOverlayPopup>> ShopPopups;

    /// The product's own popup, or else the default one.
    ItemGainOverlayPopup& Evaluate(const ShopService::PurchaseSuccessReport& report) const;

    void InjectDependencies() override;

private:
    using ShopEntry = ShopService::PurchaseSuccessReport;
    using NotificationEntry = NotificationsService::NotificationOpenReport;
    using Entry = std::variant<ShopEntry, NotificationEntry>;

    void OnCreate() override;
    void ShopPurchaseSuccessCallback(const ShopEntry& report);
    void NotificationOpenCallback(const NotificationEntry& report);
    void EnqueueEntry(Entry entry);
    Task<> DisplayLoop(CancellationToken cancellation);

    /// Each fills the entry's popup and gives it.
    ItemGainOverlayPopup& Prepare(const ShopEntry& entry);
    ItemGainOverlayPopup& Prepare(const NotificationEntry& entry);

    /// The first is on the screen, and the loop runs for as long as there is one.
    std::deque<Entry> _queue;
    Handle<ShopService> _shop;
    Handle<NotificationsService> _notifications;
    Handle<ItemsService> _items;
};

} // namespace tendrio::app
