/*
 * Assembles the state and services that the driver's parts share, with small helpers on top.
 * Scores are floored to whole points here, and a button press passes through ReportClick and then
 * Cue, which plays the sound before the haptic. The helpers keep no state of their own.
 */
#include "game/driver/GameContext.h"

#include "game/core/content/TendrioSkinCatalog.h"
#include "game/core/services/AnalyticsVocabulary.h"
#include "game/ui/root/FenkUIRoot.h"
#include "kit/audio/AudioManager.h"
#include "platform/graphics/Sprite.h"
#include "platform/scene/Resources.h"

namespace tendrio::game {

// `cfg` is declared before `sim` and `biomes`, which read the member because the parameter has
// been moved from by then.
GameContext::GameContext(GameConfig config, FenkServices serviceSet, FenkUIRoot& uiRoot)
    : cfg(std::move(config)),
      services(std::move(serviceSet)),
      ui(uiRoot),
      sim(ViewW, ViewH, cfg),
      biomes(BiomeCatalog::Build(cfg.biomes.definitions)) {}

bool GameContext::CanSubmit() const {
    return backendReady && services.Leaderboard->HasUsername();
}

void GameContext::RefreshVersusLock() const {
    ui.SetVersusLock(PvpUnlocked(), cfg.versus.unlockGems);
}

int GameContext::Score() const {
    // 99.9 gives 99, so a point does not show before it is fully earned.
    return FloorToInt(sim.score);
}

int GameContext::RunDistance() const {
    return FloorToInt(sim.distanceScore);
}

std::string_view GameContext::ModeTag() const {
    // The race is tested first, so its tag wins even when a versus match is set too.
    return InChallengerRace() ? "challenger_race" : AnalyticsMode::For(sim.Mode, InVersus());
}

void GameContext::ReportClick(std::string_view button, std::string_view fallbackSource) const {
    // Read at the moment of the call, so report a click before acting on it, or the new screen
    // would be named as its source.
    const std::string_view screen = ui.CurrentScreen();
    Analytics().ButtonClick(button, screen.empty() ? fallbackSource : screen);
}

void GameContext::Haptic(HapticEvent event, float scale) const {
    services.Haptics->Play(event, scale);
}

void GameContext::Cue(std::string_view sound, HapticEvent event) const {
    AudioManager::Trigger(sound);
    Haptic(event);
}

void GameContext::Click(std::string_view button, std::string_view fallbackSource) const {
    ReportClick(button, fallbackSource);
    ClickCue();
}

std::shared_ptr<Sprite> SkinIcon(TendrioColor color) {
    return Resources::Load<Sprite>(TendrioSkinCatalog::GetSkin(color).icon);
}

} // namespace tendrio::game
