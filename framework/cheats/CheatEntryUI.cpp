/*
 * Builds the row for one cheat and calls the cheat when its button is clicked. Populate makes one
 * argument per parameter, with an input where the menu can create one, and then adds the button.
 * ClickAction gathers the values afresh on each click and hands them to the entry. Only its
 * position ties a value to its parameter, so _arguments has to follow the order of the method's
 * signature.
 */
#include "framework/cheats/CheatEntryUI.h"

#include "framework/cheats/CheatMenu.h"
#include "framework/core/reflection/TypeExtensions.h"
#include "platform/base/Log.h"
#include "platform/scene/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/text/Label.h"

namespace tendrio {

// Meant to run once per row: a second call would append a second set of arguments.
void CheatEntryUI::Populate(const CheatMenu& menu) {
    const CheatLook& look = menu.Look();
    look.controls.AddPlate(Rt(), look.entry);
    Rt().Add<VerticalLayoutGroup>(LayoutGroup::Settings::Column(look.gap, Padding::All(look.gap)));
    for (const ParameterInfo& parameter : _entry.Function.Method().parameters)
        _arguments.push_back(AddArgument(parameter, menu));
    AddButton(look);
}

CheatEntryUI::Argument CheatEntryUI::AddArgument(const ParameterInfo& parameter, const CheatMenu& menu) {
    // A cancellation token gets neither an input nor a warning, and the method receives the
    // application's exit token.
    if (parameter.type == &TypeOf<CancellationToken>()) return {Application::Get().ExitToken()};

    Argument argument{TypeExtensions::GetDefaultValue(parameter), menu.TryCreateInputUI(parameter)};
    if (argument.input) {
        const std::string title = CheatMenu::FormatText(parameter.name);
        argument.input->Initialize(menu.Look().AddRow(Rt(), title), menu.Look());
        argument.input->SetTitle(title);
        argument.input->SetObjectValue(argument.fallback);
    } else {
        // The cheat can still be run without this input, because ClickAction then passes the
        // fallback.
        AddWarning(parameter, menu.Look());
    }
    return argument;
}

void CheatEntryUI::AddWarning(const ParameterInfo& parameter, const CheatLook& look) {
    RectTransform& box = Rt().AddChild("InvalidInput");
    look.controls.AddPlate(box, look.controls.face);
    box.Add<VerticalLayoutGroup>(LayoutGroup::Settings::Column(0, Padding::All(look.controls.padding)));
    const std::string text = Format("No Input UI Defined For ({0}), Using Default Value", parameter.type->name);
    Label& label = box.AddChild("Label").Add<Label>(text, look.controls.text);
    label.SetWordWrap(true);
    label.SetColor(look.controls.accent);
}

void CheatEntryUI::AddButton(const CheatLook& look) {
    RectTransform& button = look.AddRow(Rt(), "Run");
    look.controls.AddPlate(button, look.button);
    look.AddLine(button, _entry.Title, look.controls.text.size, TextAlignment::Center);
    button.Add<Button>().OnClick.Subscribe(*this, &CheatEntryUI::ClickAction);
}

void CheatEntryUI::ClickAction() {
    std::vector<std::any> values;
    for (const Argument& argument : _arguments)
        values.push_back(argument.input ? argument.input->ReadObjectValue() : argument.fallback);
    // Invoke throws when the target is gone, which can happen while its row is still in the menu.
    Log::Exceptions([&] { _entry.Invoke(values); });
}

} // namespace tendrio
