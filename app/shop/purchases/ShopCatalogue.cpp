#include "app/shop/purchases/ShopCatalogue.h"

#include <algorithm>

#include <fmt/core.h>

#include "platform/base/Strings.h"

namespace tendrio::app {

bool ProductConfig::Grants(const ItemDefinition& item) const {
    return std::ranges::find(Gains, &item, &ItemBundle::Item) != Gains.end();
}

std::string ProductConfig::ToString() const {
    std::vector<std::string> costs;
    for (const ItemBundle& cost : Costs) costs.push_back(cost.ToString());
    return fmt::format("[{0} For {1}]", IsBundle() ? Gain().ToString() : ID, IsFree() ? "Free" : Join(costs, ", "));
}

const ProductConfig* ShopCatalogue::TryGetProduct(std::string_view id) const {
    for (const ProductConfig* product : Products()) {
        if (product->ID == id) return product;
    }
    return nullptr;
}

const SectionConfig* ShopCatalogue::TryGetSection(std::string_view id) const {
    const auto section = std::ranges::find(Sections, id, &SectionConfig::ID);
    return section == Sections.end() ? nullptr : &*section;
}

std::vector<const ProductConfig*> ShopCatalogue::Products() const {
    std::vector<const ProductConfig*> products;
    for (const SectionConfig& section : Sections) {
        for (const ProductConfig& product : section.Products) products.push_back(&product);
    }
    return products;
}

} // namespace tendrio::app
