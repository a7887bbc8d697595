#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/device/Localization.h"
#include "platform/scene/ScriptableObject.h"

namespace tendrio {
class Sprite;
}

namespace tendrio::app {

/// Something that a player can own, buy or be given. Items are assets that last as long as the app, so everybody refers
/// to them by plain pointer and compares them by identity.
class ItemDefinition : public ScriptableObject {
public:
    /// Lower case, with underscores for blanks and hyphens.
    static std::string NormalizeID(std::string_view id);

    /// Normalised. Saves and the shop's catalogue name the item by it.
    const std::string ID;
    LocalizedString Title;
    std::shared_ptr<Sprite> Icon;
    /// A stackable item is counted. Any other is owned once its balance is at least 1.
    bool Stackable;

protected:
    ItemDefinition(std::string_view id, bool stackable) : ID(NormalizeID(id)), Stackable(stackable) { name = ID; }
};

class BasicItemDefinition : public ItemDefinition {
public:
    explicit BasicItemDefinition(std::string_view id) : ItemDefinition(id, false) {}
};

/// The only kind whose movements are reported to analytics.
class CurrencyItemDefinition : public ItemDefinition {
public:
    explicit CurrencyItemDefinition(std::string_view id) : ItemDefinition(id, true) {}
};

/// Null for an item of another kind, and for none.
inline const CurrencyItemDefinition* AsCurrency(const ItemDefinition* item) {
    return dynamic_cast<const CurrencyItemDefinition*>(item);
}

} // namespace tendrio::app
