#pragma once

#include "app/config/LocalGameError.h"
#include "app/data/saves/SaveHandler.h"
#include "app/shop/purchases/ShopCatalogue.h"
#include "framework/core/Response.h"
#include "framework/core/signals/SignalEvent.h"
#include "framework/injection/DependencyInjector.h"

namespace tendrio::app {

class AnalyticsService;
class FirestoreConfigService;
class InventoryService;
class ItemsService;

/// The player's global document "shop".
struct ShopProgress {
    /// Free products count too.
    int InGamePurchaseCount = 0;

    static void MapFields(auto& self, auto field) { field("InGamePurchaseCount", self.InGamePurchaseCount); }
};

/// Holds the catalogue and sells its products for items. The catalogue is empty until the backend's start-up has called
/// PrepareBackendState; references into it are good until that is called again.
class ShopService : public Component, public IBindDependency, public IInjectDependency, public ISaveLoad<ShopProgress> {
public:
    using DataConfig = ShopCatalogue;
    using ProgressData = ShopProgress;

    /// Reports hold a copy of the product, since a popup may keep one for long.
    struct PurchaseSuccessReport {
        ProductConfig Product;

        std::string ToString() const;
        bool operator==(const PurchaseSuccessReport&) const = default;
    };
    struct PurchaseFailReport {
        ProductConfig Product;
        LocalGameError Error;

        std::string ToString() const;
        bool operator==(const PurchaseFailReport&) const = default;
    };

    /// One request: `shop.Purchase(product).SetSource("menu").Perform()`.
    struct PurchaseHandle {
        Handle<ShopService> Shop;
        ProductConfig Product;
        /// Where in the app the purchase was started.
        std::string Source;

        PurchaseHandle& SetSource(std::string source);
        /// Either signal has been raised by the time it returns.
        Response<LocalGameError> Perform() const;
    };

    /// After the balances, the counter and the analytics of the purchase.
    SignalEvent<const PurchaseSuccessReport&> OnPurchaseSuccess;
    SignalEvent<const PurchaseFailReport&> OnPurchaseFail;

    /// Throws for a catalogue that is malformed or lacks one of the four shortcuts.
    void PrepareBackendState();
    void ClearBackendState() { _saveHandler.reset(); }

    const DataConfig& Config() const { return _config; }
    const ProgressData& Progress() const { return _progress; }

    /// The shortcuts, null before the preparation.
    const ProductConfig* PremiumPack() const { return _shortcuts.premiumPack; }
    const ProductConfig* NoAdsPack() const { return _shortcuts.noAdsPack; }
    const SectionConfig* CashOffers() const { return _shortcuts.cashOffers; }
    const SectionConfig* GemOffers() const { return _shortcuts.gemOffers; }

    const ProductConfig* TryGetProduct(std::string_view id) const { return _config.TryGetProduct(id); }
    const SectionConfig* TryGetSection(std::string_view id) const { return _config.TryGetSection(id); }
    /// These two throw std::invalid_argument for an unknown ID.
    const ProductConfig& GetProduct(std::string_view id) const;
    const SectionConfig& GetSection(std::string_view id) const;
    std::vector<const ProductConfig*> IterateProducts() const { return _config.Products(); }

    /// Visible, and grants no one-time item that the player has. The price plays no part.
    bool CanPurchase(const ProductConfig& product) const;
    /// It grants one-time items, and the player has them all.
    bool OwnsUnlocks(const ProductConfig& product) const;
    /// Unknown IDs are skipped with a warning.
    std::vector<const ItemDefinition*> ResolveUnlocks(const ProductConfig& product) const;

    [[nodiscard]] PurchaseHandle Purchase(ProductConfig product) { return {this, std::move(product)}; }
    /// Items change hands at once, so the answer is ready on return. A cancellation undoes nothing.
    Task<Response<LocalGameError>> PurchaseAsync(ProductConfig product, std::string source,
                                                 CancellationToken cancellation);

    ProgressData GetSaveData() const override { return _progress; }
    void ApplySaveData(ProgressData data) override { _progress = data; }
    void BindDependencies() override;
    void InjectDependencies() override;

private:
    struct Shortcuts {
        const ProductConfig *premiumPack = nullptr, *noAdsPack = nullptr;
        const SectionConfig *cashOffers = nullptr, *gemOffers = nullptr;
    };

    Response<LocalGameError> PerformPurchase(const ProductConfig& product);
    void PurchaseSuccess(const ProductConfig& product);
    void Grant(const ProductConfig& product);
    void ReportCurrencies(const ProductConfig& product) const;

    DataConfig _config;
    Shortcuts _shortcuts;
    ProgressData _progress;
    std::optional<SaveHandler> _saveHandler;
    Handle<InventoryService> _inventory;
    Handle<AnalyticsService> _analytics;
    Handle<FirestoreConfigService> _firestoreConfig;
    Handle<SaveService> _saveService;
    Handle<ItemsService> _items;
};

} // namespace tendrio::app
