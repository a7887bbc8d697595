#pragma once

#include "app/shop/items/ItemsService.h"
#include "framework/cheats/inputs/CheatFields.h"
#include "framework/cheats/inputs/CheatInputUI.h"

/// The app's own pickers for the cheat menu. Each lists "None" first.
namespace tendrio::app {

class ItemDefinitionCheatInputUI : public FieldCheatInputUI<const ItemDefinition*, PopupField<const ItemDefinition*>> {
public:
    explicit ItemDefinitionCheatInputUI(Handle<ItemsService> items) : _items(std::move(items)) {}

private:
    void Prepare(PopupField<const ItemDefinition*>& field) const override;

    Handle<ItemsService> _items;
};

/// "None" is a locale with an empty code.
class LocaleCheatUIInput : public FieldCheatInputUI<Locale, PopupField<Locale>> {
    void Prepare(PopupField<Locale>& field) const override;
};

} // namespace tendrio::app
