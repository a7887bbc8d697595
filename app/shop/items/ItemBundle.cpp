#include "app/shop/items/ItemBundle.h"

#include <nlohmann/json.hpp>

#include "app/shop/items/Amounts.h"
#include "app/shop/items/ItemsService.h"
#include "framework/injection/DependencyLocator.h"
#include "platform/base/Strings.h"
#include "protocol/ValueJson.h"

namespace tendrio::app {

std::string ItemBundle::ToString() const {
    return fmt::format("{0} : {1}", ID(), Count);
}

ItemBundle ItemBundle::operator*(int multiplier) const {
    return {*Item, SaturatingMultiply(Count, multiplier)};
}

std::string ItemBundle::StringConverter::ToString(const ItemBundle& bundle) {
    return bundle.Count == 1 ? bundle.ID() : bundle.ToString();
}

ItemBundle::StringConverter::Parsed ItemBundle::StringConverter::ParseText(std::string_view text) {
    std::vector<std::string_view> pieces = Split(text, SplitCharacter);
    if (pieces.size() <= 1) return {std::string(text), 1};

    std::erase(pieces, "");
    if (const auto count = pieces.size() > 1 ? ParseInt64(pieces[1]) : std::nullopt)
        return {std::string(Trim(pieces[0])), *count};

    Log::Error("Failed To Parse ({0}) as Item Bundle", text);
    throw std::invalid_argument(fmt::format("Expected a whole number after the colon of ({0})", text));
}

ItemBundle ItemBundle::StringConverter::FromString(std::string_view text) {
    const auto [id, count] = ParseText(text);
    return {DependencyLocator::Resolve<ItemsService>().Get(id), count};
}

protocol::Value ItemBundle::FirestoreConverter::ToFirestore(const ItemBundle& bundle) {
    return StringConverter::ToString(bundle);
}

ItemBundle ItemBundle::FirestoreConverter::FromFirestore(const protocol::Value& value) {
    if (const auto text = value.AsText()) return StringConverter::FromString(*text);
    const std::string type = value.Visit([](const auto& content) { return TypeName(typeid(content)); });
    throw std::logic_error(
        fmt::format("Can't Convert ({0}) of Type {1} To an Item Bundle", protocol::ToJson(value), type));
}

std::vector<ItemBundle> ItemBundle::FirestoreConverter::ListFromFirestore(const protocol::Value& list) {
    std::vector<ItemBundle> bundles;
    for (const protocol::Value& value : list.Items()) bundles.push_back(FromFirestore(value));
    return bundles;
}

void to_json(nlohmann::json& json, const ItemBundle& bundle) {
    json = ItemBundle::StringConverter::ToString(bundle);
}

void from_json(const nlohmann::json& json, ItemBundle& bundle) {
    bundle = ItemBundle::StringConverter::FromString(json.get<std::string>());
}

} // namespace tendrio::app
