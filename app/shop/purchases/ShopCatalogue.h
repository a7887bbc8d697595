#pragma once

#include <string>
#include <vector>

#include "app/shop/items/ItemBundle.h"

/// What the shop sells, as the cloud document "config/shop" lists it.
namespace tendrio::app {

struct ProductConfig {
    std::string ID;
    /// An invisible product cannot be bought.
    bool Visible = false;
    std::vector<ItemBundle> Costs, Gains;
    /// IDs of items that are granted unless the player has them.
    std::vector<std::string> Unlocks;
    /// In percent, for display only.
    int Discount = 0;

    bool IsFree() const { return Costs.empty(); }
    bool IsBundle() const { return !Gains.empty(); }
    bool HasDiscount() const { return Discount > 0; }
    /// The first of each; they throw when there is none.
    const ItemBundle& Cost() const { return Costs.at(0); }
    const ItemBundle& Gain() const { return Gains.at(0); }
    void SetGain(ItemBundle gain) { Gains.at(0) = gain; }

    bool Grants(const ItemDefinition& item) const;
    /// "[star : 500 For gem : 10]".
    std::string ToString() const;

    bool operator==(const ProductConfig&) const = default;

    static void MapFields(auto& self, auto field) {
        field("ID", self.ID);
        field("Visible", self.Visible);
        field("Costs", self.Costs);
        field("Gains", self.Gains);
        field("Unlocks", self.Unlocks);
        field("Discount", self.Discount);
    }
};

struct SectionConfig {
    std::string ID;
    bool Visible = false;
    std::vector<ProductConfig> Products;

    static void MapFields(auto& self, auto field) {
        field("ID", self.ID);
        field("Visible", self.Visible);
        field("Products", self.Products);
    }
};

struct ShopCatalogue {
    std::vector<SectionConfig> Sections;

    /// In document order.
    std::vector<const ProductConfig*> Products() const;
    /// The first of that ID, or null.
    const ProductConfig* TryGetProduct(std::string_view id) const;
    const SectionConfig* TryGetSection(std::string_view id) const;

    static void MapFields(auto& self, auto field) { field("Sections", self.Sections); }
};

} // namespace tendrio::app
