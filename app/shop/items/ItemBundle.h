#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/DocumentMapping.h"
#include "app/shop/items/ItemDefinition.h"

namespace tendrio::app {

/// An item with a count: a cost, a gain or a reward. Outside the program it is one text, "gem : 100", or the bare ID
/// for a count of 1.
struct ItemBundle {
    const ItemDefinition* Item = nullptr;
    std::int64_t Count = 0;

    ItemBundle() = default;
    ItemBundle(const ItemDefinition& item, std::int64_t count) : Item(&item), Count(count) {}

    const std::string& ID() const { return Item->ID; }
    /// For messages: with the count, whatever it is.
    std::string ToString() const;

    /// The count saturates.
    ItemBundle operator*(int multiplier) const;
    bool operator==(const ItemBundle&) const = default;

    struct StringConverter {
        struct Parsed {
            std::string id;
            std::int64_t count;
        };

        static constexpr char SplitCharacter = ':';

        static std::string ToString(const ItemBundle& bundle);
        /// Logs a malformed text and throws std::invalid_argument.
        static Parsed ParseText(std::string_view text);
        /// Also throws for an ID that the registry does not know.
        static ItemBundle FromString(std::string_view text);
    };
};

/// In documents and in JSON alike.
template <>
struct DocumentConverter<ItemBundle> {
    /// Throws MappingError for anything but the text of a bundle of a known item.
    static ItemBundle Read(const cloud::Value& value);
    static cloud::Value Write(const ItemBundle& bundle) { return ItemBundle::StringConverter::ToString(bundle); }
};

} // namespace tendrio::app
