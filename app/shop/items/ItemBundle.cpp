/*
 * Converts bundles to and from their text form, which documents also use. Reading runs from
 * DocumentConverter through FromString to ParseText, which splits the text before the registry is
 * asked for the item, so the ItemsService must be registered by then.
 */
#include "app/shop/items/ItemBundle.h"

#include "app/shop/items/Amounts.h"
#include "app/shop/items/ItemsService.h"
#include "framework/injection/DependencyLocator.h"
#include "platform/base/Strings.h"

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
    // Without a colon the whole text is the ID, blanks included; only the branch below trims it.
    if (pieces.size() <= 1) return {std::string(text), 1};

    // Empty pieces go first, so "gem::5" gives gem and 5, while ":5" keeps one piece and fails. A
    // third piece is ignored: "gem:5:7" counts 5.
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

ItemBundle DocumentConverter<ItemBundle>::Read(const cloud::Value& value) {
    const std::optional<std::string> text = value.AsText();
    if (!text) {
        throw MappingError(fmt::format("Can't Convert ({0}) of Type {1} To an Item Bundle", protocol::ToJson(value),
                                       TypeNameOf(value)));
    }
    try {
        // A bad count and an unknown ID both surface as std::invalid_argument, so one handler
        // covers them.
        return ItemBundle::StringConverter::FromString(*text);
    } catch (const std::invalid_argument& error) {
        // As a MappingError it gains the names of its document and its field on the way up.
        throw MappingError(error.what());
    }
}

} // namespace tendrio::app
