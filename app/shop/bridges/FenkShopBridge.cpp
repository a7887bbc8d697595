/*
 * Answers the game's questions about the No Ads offer and purchased skins out of the app's shop,
 * inventory, item and backend services. Queries go through Guarded, which runs them only once
 * Loaded finds everything ready and turns an exception into a logged default. Loaded also looks
 * the services up lazily and subscribes, once, to the events that are passed on as Changed. The
 * offer is either a product named by remote configuration or the shop's own pack, and a purchase
 * runs as a separate task that reports through a callback.
 */
#include "app/shop/bridges/FenkShopBridge.h"

#include "app/backend/BackendService.h"
#include "app/config/remote/RemoteConfigService.h"
#include "app/shop/inventory/InventoryService.h"
#include "app/shop/items/GameItemIds.h"
#include "app/shop/items/ItemsService.h"
#include "app/shop/purchases/ShopService.h"
#include "framework/injection/DependencyLocator.h"
#include "game/core/services/ProviderHooks.h"
#include "platform/scene/Application.h"

namespace tendrio::app {
namespace {

using game::TendrioColor;

// Keeps a service once found. One that is not there yet is looked up again on the next call, so
// the bridge may exist before the services do.
template <class Service>
bool Find(Handle<Service>& service) {
    if (!service) service = DependencyLocator::TryResolve<Service>();
    return static_cast<bool>(service);
}

/// Null while there is no remote configuration.
const RemoteConfigParameter<std::string>* NoAdsParameter() {
    const auto* remoteConfig = DependencyLocator::TryResolve<RemoteConfigService>();
    return remoteConfig ? remoteConfig->NoAdsProduct.get() : nullptr;
}

// Costs of 5 and 3 in items titled Gems and Keys read "5 Gems + 3 Keys". A free product has no
// price text at all.
std::optional<std::string> PriceOf(const ProductConfig& product) {
    if (product.IsFree()) return std::nullopt;
    std::vector<std::string> costs;
    for (const auto& [item, count] : product.Costs) {
        costs.push_back(Format("{0:n0} {1}", count, Localization::Get(item->Title)));
    }
    return Join(costs, " + ");
}

// Takes its arguments by value, because the coroutine can outlive the caller's references and
// views.
Task<> Buy(Handle<ShopService> shop, ProductConfig offer, std::string source, game::DoneCallback onDone) {
    bool bought = false;
    try {
        bought = (co_await shop->PurchaseAsync(offer, source, Application::Get().ExitToken())).IsSuccess();
    } catch (...) {
        if (!IsCancellation()) Log::Exception();
    }
    // Reached after success, refusal, exception and cancellation alike, so the callback gets its
    // answer in each case.
    game::Answer(onDone, bought);
}

} // namespace

void FenkShopBridge::Install() {
    // The capture creates the bridge once, so each request gets the same object with its found
    // services and subscriptions.
    game::FenkShopHook::SetProvider([bridge = std::make_shared<FenkShopBridge>()] { return bridge; });
}

// The fallbacks differ: whileLoading applies until the services are ready, but an exception gives
// an empty Result. NoAdsOffered is thus true during loading and false after a failure.
template <class Query, class Result>
Result FenkShopBridge::Guarded(std::string_view failure, Query query, Result whileLoading) const {
    try {
        return Loaded() ? query() : whileLoading;
    } catch (...) {
        Log::Warning("[FenkShopBridge] {0}: {1}", failure, MessageOf());
        return {};
    }
}

bool FenkShopBridge::NoAdsOwned() const {
    return Guarded("No Ads ownership check failed", [&] { return _inventory->Has(_items->Shortcuts().NoAds); });
}

bool FenkShopBridge::NoAdsOffered() const {
    return Guarded("No Ads offer check failed", [&] { return _shop->CanPurchase(NoAdsProduct()); }, true);
}

std::optional<std::string> FenkShopBridge::NoAdsPrice() const {
    return Guarded("No Ads price lookup failed", [&] { return PriceOf(NoAdsProduct()); });
}

std::int64_t FenkShopBridge::NoAdsReward(game::Currency currency) const {
    return Guarded("No Ads reward lookup failed", [&] {
        std::int64_t sum = 0;
        for (const ItemBundle& gain : NoAdsProduct().Gains) {
            // Gains of 300 and 200 in the asked currency give 500; other items are skipped, and no
            // match gives 0.
            if (gain.ID() == CurrencyItemId(currency)) sum = SaturatingAdd(sum, gain.Count);
        }
        return sum;
    });
}

std::optional<TendrioColor> FenkShopBridge::TryGetNoAdsSkin() const {
    return Guarded("No Ads skin lookup failed", [&]() -> std::optional<TendrioColor> {
        for (const ItemDefinition* unlock : _shop->ResolveUnlocks(NoAdsProduct())) {
            // SkinItemId is the projection: each colour is turned into its item id and compared
            // with the unlock's. Unlocks that are no skin match nothing, and the first that
            // matches decides.
            const auto color = std::ranges::find(game::AllTendrioColors, unlock->ID, SkinItemId);
            if (color != game::AllTendrioColors.end()) return *color;
        }
        return std::nullopt;
    });
}

bool FenkShopBridge::OwnsPurchasedSkin(TendrioColor color) const {
    return Guarded("Purchased skin check failed", [&] {
        const ItemDefinition* skin = _items->TryGet(SkinItemId(color));
        // A colour without an item definition counts as not owned.
        return skin && _inventory->Has(*skin);
    });
}

void FenkShopBridge::MarkNoAdsPriceExposed() {
    Guarded("No Ads price exposure failed", [&] {
        const bool underTest = ResolveNoAdsProduct().chosenRemotely;
        // The pointer needs no check of its own: chosenRemotely requires a non-empty remote value,
        // which only an existing parameter supplies. The returned flag merely gives Guarded a
        // result type.
        if (underTest) NoAdsParameter()->MarkExposed();
        return underTest;
    });
}

void FenkShopBridge::BuyNoAds(std::string_view source, game::DoneCallback onDone) {
    // Null when the services are still loading, the product cannot be purchased or the check
    // threw; the callback then gets false without a purchase being tried.
    const ProductConfig* offer = Guarded("No Ads purchase could not start", [&] {
        const ProductConfig& product = NoAdsProduct();
        return _shop->CanPurchase(product) ? &product : nullptr;
    });
    if (!offer) return game::Answer(onDone, false);
    Buy(_shop, *offer, std::string(source), std::move(onDone));
}

bool FenkShopBridge::Loaded() const {
    // These two come first because Subscribe uses both.
    if (!Find(_backend) || !Find(_inventory)) return false;
    // Subscribes before the remaining checks pass, so listeners can hear of the very events that
    // complete the loading.
    if (!std::exchange(_subscribed, true)) Subscribe();
    // The pack is checked here because ResolveNoAdsProduct dereferences it.
    return _backend->IsInitialized() && Find(_shop) && _shop->NoAdsPack() && _inventory->HasGlobalStorage() &&
           Find(_items);
}

void FenkShopBridge::Subscribe() const {
    const auto raiseChanged = WhileAlive(*this, [this](const auto&...) { Changed.Raise(); });
    _inventory->OnChange.Register(raiseChanged);
    _inventory->OnStorageLoad.Register(raiseChanged);
    _backend->SchedulePostInitializationAction(raiseChanged);
}

// Call only after Loaded has returned true, since the shop, the items and the pack are used
// unchecked.
FenkShopBridge::Offer FenkShopBridge::ResolveNoAdsProduct() const {
    const RemoteConfigParameter<std::string>* parameter = NoAdsParameter();
    const std::string wanted = parameter ? parameter->Value() : "";

    const std::vector<const ProductConfig*> products = _shop->IterateProducts();
    const auto designated = std::ranges::find_if(products, [&](const ProductConfig* product) {
        // A remote id counts only if that product really grants No Ads; an unknown or unsuitable
        // id falls back to the pack.
        return !wanted.empty() && product->ID == wanted && product->Grants(_items->Shortcuts().NoAds);
    });
    const Offer offer = designated != products.end() ? Offer{**designated, true} : Offer{*_shop->NoAdsPack(), false};
    LogChoice(offer, wanted, parameter ? parameter->Group() : "");
    return offer;
}

void FenkShopBridge::LogChoice(const Offer& offer, const std::string& wanted, const std::string& group) const {
    const std::string choice = wanted + "|" + offer.product.ID;
    // Stores the new pair and compares the old one, so repeated queries log again only when the
    // wanted id or the offered product changes. A change of group alone logs nothing.
    if (std::exchange(_loggedChoice, choice) == choice) return;

    if (offer.chosenRemotely || wanted.empty()) {
        Log::Info("[FenkShopBridge] No Ads offer: '{0}' (group {1})", offer.product.ID, group.empty() ? "none" : group);
    } else {
        Log::Warning("[FenkShopBridge] '{0}' is no product that grants No Ads; offering '{1}' instead", wanted,
                     offer.product.ID);
    }
}

} // namespace tendrio::app
