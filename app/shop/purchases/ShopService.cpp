#include "app/shop/purchases/ShopService.h"

#include <algorithm>

#include "app/analytics/AnalyticsService.h"
#include "app/data/config/FirestoreConfigService.h"
#include "app/data/saves/SaveService.h"
#include "app/shop/bridges/FenkWalletBridge.h"
#include "app/shop/inventory/InventoryService.h"
#include "app/shop/items/ItemsService.h"
#include "framework/injection/DependencyLocator.h"

namespace tendrio::app {
namespace {

bool IsOneTime(const ItemBundle& gain) {
    return !gain.Item->Stackable;
}

} // namespace

std::string ShopService::PurchaseSuccessReport::ToString() const {
    return fmt::format("PurchaseSuccessReport {{ Product = {} }}", Product.ToString());
}

std::string ShopService::PurchaseFailReport::ToString() const {
    return fmt::format("PurchaseFailReport {{ Product = {}, Error = {} }}", Product.ToString(), NameOf(Error));
}

void ShopService::BindDependencies() {
    DependencyLocator::RegisterSingle(*this);
}

void ShopService::InjectDependencies() {
    _inventory = DependencyLocator::Resolve<InventoryService>();
    _analytics = DependencyLocator::Resolve<AnalyticsService>();
    _firestoreConfig = DependencyLocator::Resolve<FirestoreConfigService>();
    _saveService = DependencyLocator::Resolve<SaveService>();
    _items = DependencyLocator::Resolve<ItemsService>();
}

void ShopService::PrepareBackendState() {
    _shortcuts = {};
    _config = _firestoreConfig->GetData<DataConfig>("config/shop");
    _saveHandler = _saveService->CreateGlobalHandler(*this, "shop");
    _shortcuts = {.premiumPack = &GetProduct("premium_pack"),
                  .noAdsPack = &GetProduct("no_ads_pack"),
                  .cashOffers = &GetSection("cash_offers"),
                  .gemOffers = &GetSection("gem_offers")};
}

const ProductConfig& ShopService::GetProduct(std::string_view id) const {
    if (const ProductConfig* product = TryGetProduct(id)) return *product;
    throw std::invalid_argument(fmt::format("No Product ({0}) Found in Shop", id));
}

const SectionConfig& ShopService::GetSection(std::string_view id) const {
    if (const SectionConfig* section = TryGetSection(id)) return *section;
    throw std::invalid_argument(fmt::format("No Section ({0}) Found in Shop", id));
}

bool ShopService::CanPurchase(const ProductConfig& product) const {
    const auto isOwnedAlready = [&](const ItemBundle& gain) { return IsOneTime(gain) && _inventory->Has(*gain.Item); };
    return product.Visible && std::ranges::none_of(product.Gains, isOwnedAlready);
}

bool ShopService::OwnsUnlocks(const ProductConfig& product) const {
    const auto isLacking = [&](const ItemBundle& gain) { return IsOneTime(gain) && !_inventory->Has(*gain.Item); };
    return std::ranges::any_of(product.Gains, IsOneTime) && std::ranges::none_of(product.Gains, isLacking);
}

std::vector<const ItemDefinition*> ShopService::ResolveUnlocks(const ProductConfig& product) const {
    std::vector<const ItemDefinition*> unlocks;
    for (const std::string& id : product.Unlocks) {
        if (IsBlank(id)) continue;
        if (const ItemDefinition* item = _items->TryGet(std::string(Trim(id)))) {
            unlocks.push_back(item);
        } else {
            Log::Warning("Product ({0}) Unlocks Unknown Item ({1}), Skipped", product.ID, id);
        }
    }
    return unlocks;
}

ShopService::PurchaseHandle& ShopService::PurchaseHandle::SetSource(std::string source) {
    Source = std::move(source);
    return *this;
}

Response<LocalGameError> ShopService::PurchaseHandle::Perform() const {
    if (Source.empty()) Log::Error("No Source Assigned For Purchase");
    return Shop->PerformPurchase(Product);
}

Task<Response<LocalGameError>> ShopService::PurchaseAsync(ProductConfig product, std::string source,
                                                          CancellationToken cancellation) {
    const Response<LocalGameError> response = Purchase(std::move(product)).SetSource(std::move(source)).Perform();
    cancellation.ThrowIfCancellationRequested();
    co_return response;
}

Response<LocalGameError> ShopService::PerformPurchase(const ProductConfig& product) {
    Log::Info("Buying ({0}) Product", product.ToString());
    if (!_saveHandler) throw std::logic_error("The shop is not open");
    if (!_inventory->TryRemove(product.Costs)) {
        Log::Error("Can't Afford Product");
        OnPurchaseFail.Invoke({product, LocalGameError::InsufficientFunds});
        return LocalGameError::InsufficientFunds;
    }
    PurchaseSuccess(product);
    return true;
}

void ShopService::PurchaseSuccess(const ProductConfig& product) {
    _progress.InGamePurchaseCount = SaturatingAdd(_progress.InGamePurchaseCount, 1);
    OnSaveDirty.Invoke();
    Grant(product);
    ReportCurrencies(product);
    OnPurchaseSuccess.Invoke({product});
}

void ShopService::Grant(const ProductConfig& product) {
    GiveThroughTheWallet(*_inventory, product.Gains);
    std::vector<ItemBundle> unlocks;
    for (const ItemDefinition* item : ResolveUnlocks(product)) {
        const bool listed = std::ranges::any_of(unlocks, [&](const ItemBundle& unlock) { return unlock.Item == item; });
        if (!listed && !_inventory->Has(*item)) unlocks.emplace_back(*item, 1);
    }
    GiveThroughTheWallet(*_inventory, unlocks);
}

void ShopService::ReportCurrencies(const ProductConfig& product) const {
    constexpr char Source[] = "shop";
    for (const auto& [item, count] : product.Gains) {
        const CurrencyItemDefinition* currency = AsCurrency(item);
        if (currency && currency->Stackable) _analytics->SendCurrencyGainedEvent(*currency, count, Source, product.ID);
    }
    for (const auto& [item, count] : product.Costs) {
        const CurrencyItemDefinition* currency = AsCurrency(item);
        if (currency) _analytics->SendCurrencySpentEvent(*currency, count, Source, product.ID);
    }
}

} // namespace tendrio::app
