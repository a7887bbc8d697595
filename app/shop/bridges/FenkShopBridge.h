#pragma once

#include "game/core/services/IShopService.h"

namespace tendrio::app {

class BackendService;
class InventoryService;
class ItemsService;
class ShopService;
struct ProductConfig;

/// The game's no-ads offer, served from the shop. The offer is the product whose ID the remote parameter
/// "no_ads_product" holds, or else the catalogue's no-ads pack.
///
/// One bridge serves every game scene. Until the backend's start-up has ended, the offer shows, is empty and cannot be
/// bought. Nothing here throws: a failure is a warning and the neutral answer.
class FenkShopBridge final : public game::IShopService, public Tracked {
public:
    static void Install();

    bool NoAdsOwned() const override;
    bool NoAdsOffered() const override;
    /// The offer's costs in words, such as "200 Gems"; none for a free one.
    std::optional<std::string> NoAdsPrice() const override;
    std::int64_t NoAdsReward(game::Currency currency) const override;
    std::optional<game::TendrioColor> TryGetNoAdsSkin() const override;
    bool OwnsPurchasedSkin(game::TendrioColor color) const override;

    void MarkNoAdsPriceExposed() override;
    void BuyNoAds(std::string_view source, game::DoneCallback onDone) override;

private:
    struct Offer {
        const ProductConfig& product;
        bool chosenRemotely;
    };

    /// The answer of `query` once all is loaded, and `whileLoading` before.
    template <class Query, class Result = std::invoke_result_t<Query>>
    Result Guarded(std::string_view failure, Query query, Result whileLoading = {}) const;
    bool Loaded() const;
    void Subscribe() const;

    const ProductConfig& NoAdsProduct() const { return ResolveNoAdsProduct().product; }
    Offer ResolveNoAdsProduct() const;
    void LogChoice(const Offer& offer, const std::string& wanted, const std::string& group) const;

    mutable Handle<BackendService> _backend;
    mutable Handle<ShopService> _shop;
    mutable Handle<InventoryService> _inventory;
    mutable Handle<ItemsService> _items;
    mutable bool _subscribed = false;
    mutable std::string _loggedChoice;
};

} // namespace tendrio::app
