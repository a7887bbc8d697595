#pragma once

#include <any>
#include <memory>
#include <vector>

#include "framework/cheats/CheatEntry.h"
#include "framework/cheats/inputs/CheatInputUI.h"
#include "platform/ui/UiComponent.h"

namespace tendrio {

/// One row of the cheat menu: a child for each input, named by its title, and then the button "Run".
class CheatEntryUI : public UiComponent {
public:
    explicit CheatEntryUI(CheatEntry entry) : _entry(std::move(entry)) {}

    const CheatEntry& Entry() const { return _entry; }
    void Populate(const CheatMenu& menu);

private:
    struct Argument {
        /// What is passed where there is no input.
        std::any fallback;
        std::unique_ptr<CheatInputUI> input{};
    };

    Argument AddArgument(const ParameterInfo& parameter, const CheatMenu& menu);
    void AddWarning(const ParameterInfo& parameter, const CheatLook& look);
    void AddButton(const CheatLook& look);
    void ClickAction();

    CheatEntry _entry;
    std::vector<Argument> _arguments;
};

} // namespace tendrio
