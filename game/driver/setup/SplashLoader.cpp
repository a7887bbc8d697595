/*
 * Loads the game scene in the background and holds back its activation until the bar has filled.
 * Without the scene in the build it logs an error and leaves the bar empty.
 */
#include "game/driver/setup/SplashLoader.h"

#include "platform/async/Time.h"
#include "platform/async/Waits.h"
#include "platform/base/Log.h"
#include "platform/scene/Scenes.h"
#include "platform/ui/Image.h"

namespace tendrio::game {
namespace {

constexpr float FullBarSeconds = 0.2f;

/// Per second: a quick start, a steady middle, and an end that creeps until the scene is there.
float FillSpeed(float shown, bool loaded) {
    if (shown < 0.3f) return 0.8f;
    if (shown < 0.85f) return 0.35f;
    return loaded ? 0.9f : 0.05f;
}

} // namespace

SplashLoader::SplashLoader(Image& loadingFillImage) : _loadingFillImage(loadingFillImage) {}

Task<> SplashLoader::LoadGameAsync() {
    _loadingFillImage->SetFillMethod(FillMethod::Horizontal);
    _loadingFillImage->SetFillAmount(0);
    if (!Scenes::BuildIndexOf(GameSceneName)) {
        Log::Error("[SplashLoader] Fenk scene could not be loaded. Make sure it is added to the Build Settings.");
        co_return;
    }

    const auto load = Scenes::LoadAsync(GameSceneName);
    load->SetAllowActivation(false);
    for (float shown = 0; shown < 1; co_await NextFrame()) {
        const bool loaded = load->Progress() >= SceneLoad::Prepared;
        // Until the scene is prepared the bar's target is that mark and not 1, so the loop cannot
        // end early.
        shown = MoveTowards(shown, loaded ? 1 : SceneLoad::Prepared, FillSpeed(shown, loaded) * Time::DeltaTime());
        _loadingFillImage->SetFillAmount(shown);
    }
    // Leaves the full bar on screen for a moment before the switch.
    co_await Delay(FullBarSeconds);
    load->SetAllowActivation(true);
}

} // namespace tendrio::game
