/*
 * Holds the state that the screen areas share and routes their calls: panels to the overlay
 * controller, reports to analytics, view events to the root's events. The current screen's name
 * changes only in TrackScreen, so a panel shown without it leaves the earlier name standing.
 */
#include "game/ui/root/Stage.h"

#include "game/core/services/AnalyticsVocabulary.h"
#include "game/core/services/NullAnalyticsService.h"
#include "game/ui/menu/MenuView.h"
#include "game/ui/settings/AudioControlsView.h"

namespace tendrio::game {

Stage::Stage(UiEvents& rootEvents) : events(rootEvents) {
    // Installs the silent service, which lets TrackScreen call _analytics without a null check.
    SetAnalytics(nullptr);
}

void Stage::SetAnalytics(std::shared_ptr<IAnalyticsService> analytics) {
    _analytics = analytics ? std::move(analytics) : std::make_shared<NullAnalyticsService>();
}

void Stage::TrackScreen(std::string_view screen, Arrival arrival) {
    if (screen == _currentScreen) return;
    // The name being replaced becomes the source of the report, so the first report has an empty
    // source.
    const std::string source = std::exchange(_currentScreen, screen);
    _analytics->ScreenShown(screen, source, arrival == Arrival::Automatic);
}

void Stage::ShowMenuPanel() {
    Show(*views.menu, {.height = MenuView::CardHeight});
}

void Stage::ReturnToMenu() {
    ShowMenuPanel();
    TrackScreen(AnalyticsScreens::MainMenu, Arrival::Automatic);
}

void Stage::RelayAudio(AudioControlsView* audio) {
    if (!audio) return;
    Relay(audio->OnSfxVolume, events.OnSfxVolume);
    Relay(audio->OnMusicVolume, events.OnMusicVolume);
    Relay(audio->OnSfxMuted, events.OnSfxMuted);
    Relay(audio->OnMusicMuted, events.OnMusicMuted);
}

} // namespace tendrio::game
