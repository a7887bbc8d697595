/*
 * Builds the cheat menu's scroll view and fills it with sections and rows. OnCreate has to run
 * before entries are registered, since sections are added to the content that it builds. A
 * registration finds or makes the section by its title, adds a row there and has the row populate
 * itself, which calls back into TryCreateInputUI for its inputs. A resolver that is registered
 * later doesn't change the rows that already stand.
 */
#include "framework/cheats/CheatMenu.h"

#include <cctype>

#include "framework/cheats/CheatEntryUI.h"
#include "framework/cheats/inputs/BuiltInInputs.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeyBlocker.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/controls/Foldout.h"
#include "platform/ui/controls/ScrollRect.h"
#include "platform/ui/layout/LayoutFitter.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/text/Label.h"

namespace tendrio {
namespace {

constexpr const char* DefaultSection = "Cheats";
constexpr float TitleOutline = 1.2f;

/// A capital after a small letter or a digit, or the last of a run of capitals when a small letter follows.
bool StartsWord(unsigned char before, unsigned char letter, unsigned char after) {
    if (!std::isupper(letter)) return false;
    // In HPMax the M starts a word, as a capital between a capital and a small letter. The P
    // doesn't, because another capital follows it.
    return std::islower(before) || std::isdigit(before) || (std::isupper(before) && std::islower(after));
}

} // namespace

std::string CheatMenu::FormatText(std::string_view identifier) {
    const std::string text = ToUpper(Substring(identifier, 0, 1)).append(Substring(identifier, 1));
    std::string title;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // At the last letter, at + 1 reads the string's terminating zero, which counts as no small
        // letter. As a whole, playerHP2Max becomes Player HP2 Max.
        if (at > 0 && StartsWord(text[at - 1], text[at], text[at + 1])) title += ' ';
        title += text[at];
    }
    return title;
}

void CheatMenu::OnCreate() {
    BuildScrollView();
    // This replaces the whole list, so a resolver registered before it would be lost.
    _resolvers = BuiltInInputResolvers();
    SetVisible(false);
}

void CheatMenu::BuildScrollView() {
    _document = Rt().AddChild("Document").Stretch();
    _document->Add<Image>(_look.backdrop);
    _document->Add<KeyBlocker>();
    _content = ScrollRect::AddTo(_document->AddChild("ScrollView").Stretch({.top = _look.topPadding})).Content();
    _content->Add<VerticalLayoutGroup>(LayoutGroup::Settings::Column(2 * _look.gap, Padding::All(2 * _look.gap)));
    _content->Add<ContentSizeFitter>(FitSides::Height);
}

void CheatMenu::RegisterInputResolver(CheatInputUIResolver resolver, bool prioritize) {
    // The first resolver that gives an input wins, so one put at the front goes ahead of all the
    // others, earlier prioritized ones included.
    _resolvers.insert(prioritize ? _resolvers.begin() : _resolvers.end(), std::move(resolver));
}

std::unique_ptr<CheatInputUI> CheatMenu::TryCreateInputUI(const ParameterInfo& parameter) const {
    for (const CheatInputUIResolver& resolver : _resolvers) {
        if (auto input = resolver.TryResolve(parameter)) return input;
    }
    return nullptr;
}

void CheatMenu::RegisterEntry(CheatEntry entry) {
    // The title is read here, before the next line moves the entry into its row.
    RectTransform& row = GetSection(entry.Section.value_or(DefaultSection)).Content().AddChild(entry.Title);
    row.Add<CheatEntryUI>(std::move(entry)).Populate(*this);
}

void CheatMenu::RegisterEntry(std::string description, CheatFunction function) {
    // The empty title makes SetFunction take one from the method's name.
    RegisterEntry({}, std::move(description), std::move(function));
}

void CheatMenu::RegisterEntry(std::string title, std::string description, CheatFunction function) {
    RegisterEntry(CheatEntry()
                      .SetTitle(std::move(title))
                      .SetDescription(std::move(description))
                      .SetFunction(std::move(function)));
}

Foldout& CheatMenu::GetSection(const std::string& title) {
    // The key is in capitals, so Hero and HERO share one section, titled as it was first written.
    // The handle is empty for a new key and once its section is gone, and either way a section is
    // built.
    Handle<Foldout>& section = _sections[ToUpper(title)];
    if (!section) section = AddSection(title);
    return *section;
}

Foldout& CheatMenu::AddSection(const std::string& title) {
    // A copy, so that the changes for the header don't reach the toggles and dropdowns.
    ControlLook header = _look.controls;
    header.face = _look.section;
    header.text.size = _look.sectionTitleSize;
    // With the default look this comes to 88 + 2 * 10 = 108.
    header.rowHeight = _look.controls.rowHeight + 2 * _look.gap;
    Foldout& section = Foldout::AddTo(_content->AddChild(title), title, header);

    Label& label = section.Title();
    label.SetAlignment(TextAlignment::Center);
    label.Rt()
        .Stretch(Padding::Symmetric(header.rowHeight, 0))
        .Add<Outline>(Color::Black(), Vector2::Splat(TitleOutline));
    return section;
}

} // namespace tendrio
