#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/cheats/CheatEntry.h"
#include "framework/cheats/CheatLook.h"
#include "framework/cheats/inputs/CheatInputUIResolver.h"
#include "platform/base/Strings.h"
#include "platform/ui/UiComponent.h"

namespace tendrio {

class Foldout;

/// The developers' menu: a scrolling list of folded sections that covers its element, with a row for each entry. A row
/// has an input for each parameter of its method, and a button that calls it. The menu knows nothing of the app: anyone
/// may register entries once it has woken. It starts hidden.
class CheatMenu : public UiComponent {
public:
    explicit CheatMenu(CheatLook look = {}) : _look(std::move(look)) {}

    /// Makes a title of an identifier: "toggleDebugOverlayUI" gives "Toggle Debug Overlay UI".
    static std::string FormatText(std::string_view identifier);

    bool Visible() const { return _document->ActiveSelf(); }
    void SetVisible(bool visible) { _document->SetActive(visible); }
    RectTransform& Document() const { return *_document; }
    RectTransform& ContentContainer() const { return *_content; }
    const CheatLook& Look() const { return _look; }

    /// The first resolver that offers an input wins. A new one serves only the rows made after it.
    void RegisterInputResolver(CheatInputUIResolver resolver, bool prioritize = false);
    /// Null when no resolver takes the parameter.
    std::unique_ptr<CheatInputUI> TryCreateInputUI(const ParameterInfo& parameter) const;

    /// Sections stand in the order of their first entries; their names are compared without case.
    void RegisterEntry(CheatEntry entry);
    void RegisterEntry(std::string description, CheatFunction function);
    void RegisterEntry(std::string title, std::string description, CheatFunction function);
    template <class T>
    void ParseEntries(T& target) {
        for (CheatEntry& entry : CheatEntry::Parse(target)) RegisterEntry(std::move(entry));
    }

private:
    void OnCreate() override;
    void BuildScrollView();
    Foldout& GetSection(const std::string& title);
    Foldout& AddSection(const std::string& title);

    CheatLook _look;
    Handle<RectTransform> _document;
    Handle<RectTransform> _content;
    std::vector<CheatInputUIResolver> _resolvers;
    /// By their titles in upper case.
    StringMap<Handle<Foldout>> _sections;
};

} // namespace tendrio
