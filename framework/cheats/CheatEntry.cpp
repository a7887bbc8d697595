/*
 * Builds menu entries, from marked methods or by chained setters, and runs the method behind an
 * entry.
 */
#include "framework/cheats/CheatEntry.h"

#include "framework/cheats/CheatMenu.h"
#include "framework/core/reflection/TypeExtensions.h"

namespace tendrio {

void CheatFunction::Invoke(const std::vector<std::any>& arguments) const {
    // A static method has no life sign and skips this check. For any other, the target pointer
    // would dangle once the object is gone.
    if (_life && !*_life) throw DeadHandleError(_target.type());
    _method.invoke(_target, arguments);
}

CheatEntry& CheatEntry::SetTitle(std::string title) {
    Title = std::move(title);
    return *this;
}

CheatEntry& CheatEntry::SetDescription(std::string description) {
    Description = std::move(description);
    return *this;
}

CheatEntry& CheatEntry::SetSection(std::optional<std::string> section) {
    Section = std::move(section);
    return *this;
}

CheatEntry& CheatEntry::SetFunction(CheatFunction function) {
    // A title that is already set wins, and a later SetTitle still replaces the one made here.
    if (Title.empty()) Title = CheatMenu::FormatText(function.Method().name);
    Function = std::move(function);
    return *this;
}

void CheatEntry::Register(CheatMenu& menu) const {
    menu.RegisterEntry(*this);
}

std::optional<CheatEntry> CheatEntry::FromMarked(const CheatFunction& function) {
    const auto* mark = TypeExtensions::TryGetAttribute<CheatAttribute>(function.Method(), /*inherit=*/true);
    if (!mark) return std::nullopt;
    CheatEntry entry;
    // The function goes in first, since it supplies the title that stands in for a missing
    // description.
    entry.SetFunction(function).SetSection(mark->Section);
    return entry.SetDescription(mark->Description.value_or(entry.Title));
}

} // namespace tendrio
