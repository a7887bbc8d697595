#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "game/core/race/ChallengerRace.h"
#include "game/ui/competition/CompetitionPanel.h"
#include "game/ui/kit/Theme.h"
#include "platform/base/Strings.h"
#include "platform/ui/Image.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Label.h"

namespace tendrio::game {

class ChallengerResultView;
class ChallengerView;

template <class T>
using PerRacer = std::array<T, ChallengerRace::RacerCount>;

/// What the lobby, the HUD and the result card of a race share: the racers' colours, look-up by name, and plain widgets
/// for what the scene leaves out. A widget that is neither found nor built is skipped.
class ChallengerRacePanel : public CompetitionPanel {
public:
    static constexpr Color Gold = theme::Gold;
    static constexpr Color Dim = theme::Dim;

    /// By slot, the player's first; dim for any other number.
    static Color RacerColor(int index);
    /// Gold for none.
    static Color RacerColor(const ChallengerRace::Racer* racer);
    static Color RacerColor(TendrioColor color);

    /// On the child of exactly that name, or else on the first element at any depth that has the name in any case.
    template <class T>
    static T* FindComponentInChildren(const GameObject* parent, std::string_view name);

    /// Looks every widget up afresh, also those that are known.
    void AutoFindReferences() { ResolveReferences(Lookup::All); }

    /// Dresses the plates and buttons like those of the one-against-one cards. Only the first call with a lobby counts.
    void CopyOriginalArt(const ChallengerView* lobby, const ChallengerResultView* results);
    static void CopyImage(const Image* source, Image* target);

protected:
    enum class Lookup { Missing, All };

    /// In design units: `x` from the parent's middle to the widget's, `y` from the parent's top down to the widget's.
    struct Placement {
        float x = 0;
        float y = 0;
        float width = 0;
        float height = 0;
    };

    virtual void ResolveReferences(Lookup lookup) = 0;
    /// Runs on every enabling, so it must not attach a handler twice.
    virtual void BindButtons() = 0;
    void OnEnable() override;

    template <class T>
    static void Resolve(Handle<T>& widget, T* found, Lookup lookup) {
        if (lookup == Lookup::All || !widget) widget = found;
    }
    template <class T>
    static void Resolve(Handle<T>& widget, const GameObject* parent, std::string_view name, Lookup lookup) {
        if (lookup == Lookup::All || !widget) widget = FindComponentInChildren<T>(parent, name);
    }
    /// Makes `action` this panel's one handler on the button, if there is a button.
    void Bind(const Handle<Button>& button, std::function<void()> action);
    /// Makes `action` the only handler of the button of that name.
    void Wire(std::string_view name, std::function<void()> action);

    static RectTransform& Place(RectTransform& rect, Placement placement);
    // These four leave a child of that name as it is.
    static RectTransform& EnsureRect(RectTransform& parent, const std::string& name, Placement placement);
    Label& EnsureLabel(RectTransform& parent, const std::string& name, std::string_view text, float size, Color color,
                       Placement placement, TextAlignment alignment = TextAlignment::Center);
    /// The caption is the child "Label".
    Button& MakeButton(const std::string& name, std::string_view text, float top, Vector2 size);
    RectTransform& Plate(const std::string& name, float top, float height, Color accent);

private:
    bool _copiedOriginalArt = false;
};

template <class T>
T* ChallengerRacePanel::FindComponentInChildren(const GameObject* parent, std::string_view name) {
    if (!parent) return nullptr;
    if (const GameObject* child = parent->Find(name)) {
        if (T* component = child->GetComponent<T>()) return component;
    }
    for (T* component : parent->GetComponentsInChildren<T>(Search::IncludeInactive)) {
        if (EqualsIgnoreCase(component->Name(), name)) return component;
    }
    return nullptr;
}

} // namespace tendrio::game
