#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/core/services/IAnalyticsService.h"
#include "game/ui/root/OverlayController.h"
#include "game/ui/root/UiEvents.h"
#include "game/ui/root/UiViews.h"

namespace tendrio::game {

class AudioControlsView;

/// Whether a screen came up by itself or because the player asked for it.
enum class Arrival { Automatic, Asked };

/// What the areas of the UI root share: the views, the events, and the name of the screen that is up. Subscriptions
/// made in its name end with it.
class Stage final : public Tracked {
public:
    explicit Stage(UiEvents& rootEvents);

    UiViews views;
    UiEvents& events;

    const std::shared_ptr<IAnalyticsService>& Analytics() const { return _analytics; }
    /// Without a service, reports go nowhere.
    void SetAnalytics(std::shared_ptr<IAnalyticsService> analytics);

    /// Empty until the first report.
    const std::string& CurrentScreen() const { return _currentScreen; }
    /// Reports a screen unless it is the current one.
    void TrackScreen(std::string_view screen, Arrival arrival);

    void Show(const Component& view, const CardStyle& style = {}) { views.overlay->ShowPanel(view.Owner(), style); }
    /// The menu as it last was, and no report.
    void ShowMenuPanel();
    /// The same, reported.
    void ReturnToMenu();

    /// Raises `to` whenever `from` is raised, with the arguments of `from` and then `extra`.
    template <class... From, class... To, class... Extra>
    void Relay(Event<From...>& from, Event<To...>& to, Extra... extra) {
        from.Subscribe(*this, [&to, extra...](From... arguments) { to.Raise(arguments..., extra...); });
    }

    /// For a card that has audio controls.
    void RelayAudio(AudioControlsView* audio);

    GameObject& Card() const { return views.overlay->Card().Owner(); }
    /// The parent of the full-screen panels.
    GameObject& BesideCard() const { return *Card().Parent(); }

private:
    std::shared_ptr<IAnalyticsService> _analytics;
    std::string _currentScreen;
};

/// Fills an empty `view` from the child of that name. True when it was this call that found it.
template <class View>
bool FindLate(Handle<View>& view, const GameObject& parent, std::string_view name) {
    if (view) return false;
    if (const GameObject* child = parent.Find(name)) view = child->GetComponent<View>();
    return static_cast<bool>(view);
}

} // namespace tendrio::game
