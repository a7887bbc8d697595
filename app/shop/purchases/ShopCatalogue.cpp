#include "app/shop/purchases/ShopCatalogue.h"

#include <algorithm>

#include <fmt/core.h>

#include "platform/base/Math.h"
#include "platform/base/Strings.h"
#include "protocol/Value.h"

namespace tendrio::app {
namespace {

ProductConfig ReadProduct(const protocol::Value& fields) {
    ProductConfig product{.ID = fields["ID"].AsText().value_or(""),
                          .Visible = fields["Visible"].AsBool().value_or(false),
                          .Costs = ItemBundle::FirestoreConverter::ListFromFirestore(fields["Costs"]),
                          .Gains = ItemBundle::FirestoreConverter::ListFromFirestore(fields["Gains"]),
                          .Discount = SaturatingCast<int>(fields["Discount"].AsInteger().value_or(0))};
    for (const protocol::Value& id : fields["Unlocks"].Items()) product.Unlocks.push_back(id.AsText().value_or(""));
    return product;
}

SectionConfig ReadSection(const protocol::Value& fields) {
    SectionConfig section{.ID = fields["ID"].AsText().value_or(""),
                          .Visible = fields["Visible"].AsBool().value_or(false)};
    for (const protocol::Value& product : fields["Products"].Items()) section.Products.push_back(ReadProduct(product));
    return section;
}

} // namespace

bool ProductConfig::Grants(const ItemDefinition& item) const {
    return std::ranges::find(Gains, &item, &ItemBundle::Item) != Gains.end();
}

std::string ProductConfig::ToString() const {
    std::vector<std::string> costs;
    for (const ItemBundle& cost : Costs) costs.push_back(cost.ToString());
    return fmt::format("[{0} For {1}]", IsBundle() ? Gain().ToString() : ID, IsFree() ? "Free" : Join(costs, ", "));
}

ShopCatalogue ShopCatalogue::FromDocument(const protocol::Value& document) {
    ShopCatalogue catalogue;
    for (const protocol::Value& section : document["Sections"].Items()) {
        catalogue.Sections.push_back(ReadSection(section));
    }
    return catalogue;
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
