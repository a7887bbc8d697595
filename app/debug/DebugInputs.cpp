/*
 * Fills two cheat menu pickers, one from the item dictionary and one from the available locales.
 * An item choice holds a pointer to the dictionary's own item.
 */
#include "app/debug/DebugInputs.h"

namespace tendrio::app {

void ItemDefinitionCheatInputUI::Prepare(PopupField<const ItemDefinition*>& field) const {
    field.AddChoice("None", nullptr);
    for (const auto& [id, item] : _items->Dictionary()) field.AddChoice(item->name, item.get());
}

void LocaleCheatUIInput::Prepare(PopupField<Locale>& field) const {
    field.AddChoice("None", {});
    for (const Locale& locale : Localization::AvailableLocales()) field.AddChoice(locale.name, locale);
}

} // namespace tendrio::app
