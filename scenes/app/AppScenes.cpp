/*
 * Wires the app around the game: InstallApp registers audio, services and bridges, then a builder
 * for each of four scenes, and answers the name of the one to start with. A builder runs later,
 * when its scene is loaded. Both level scenes rest on MakeSceneALevel, which adds the level, its
 * save coordinator and its inventory storage before any content.
 */
#include "scenes/app/AppScenes.h"

#include "app/ads/FenkAdsBridge.h"
#include "app/analytics/FenkAnalyticsBridge.h"
#include "app/config/remote/FenkRemoteTuningBridge.h"
#include "app/shop/bridges/FenkShopBridge.h"
#include "app/shop/bridges/FenkWalletBridge.h"
#include "app/shop/inventory/InventoryStorage.h"
#include "app/startup/Bootstrap.h"
#include "app/startup/Level.h"
#include "app/startup/levels/LevelSample.h"
#include "framework/injection/DependencyHooks.h"
#include "game/driver/FenkGame.h"
#include "game/driver/setup/SplashLoader.h"
#include "platform/ui/Canvas.h"
#include "scenes/app/AppFeedback.h"
#include "scenes/app/AppServices.h"
#include "scenes/audio/GameSound.h"
#include "scenes/game/GameScenes.h"
#include "scenes/screens/settings/SettingsScreen.h"
#include "scenes/widgets/Widgets.h"

namespace tendrio::scenes {
namespace {

using namespace app;

/// What shows when no level does: behind the loading screen, and behind the gate's message.
void BuildIntermissionScene() {
    AddTitleBackdrop(Canvas::Create("Intermission").Rt());
}

void BuildFirstScene() {
    SceneDependencyHook::Create();
    GameObject::Create("Bootstrap").AddComponent<Bootstrap>();
    // The first scene looks like the intermission, so going from one to the other shows no change
    // of backdrop.
    BuildIntermissionScene();
}

// Gives the level's object, so that a scene can put more components beside the three added here,
// as BuildSampleScene does with LevelSample.
GameObject& MakeSceneALevel() {
    SceneDependencyHook::Create();
    GameObject& level = GameObject::Create("Level");
    level.AddComponent<Level>();
    level.AddComponent<SceneSaveCoordinator>();
    level.AddComponent<LocalInventoryStorage>();
    return level;
}

void BuildGameLevel(const GameOptions& options) {
    MakeSceneALevel();
    AddFeedbackButton(FeedbackSlotOf(BuildGameScene(options).Owner()));
}

void BuildSampleScene() {
    auto& sample = MakeSceneALevel().AddComponent<LevelSample>();

    RectTransform& screen = Canvas::Create("Sample").Rt();
    AddTitleBackdrop(screen);
    AddText(screen, "Caption", at::Center(0, 90, 300, 24), Localized("level_sample_visits"), type::Caption);
    Label& count = AddText(screen, "Count", at::Center(0, 140, 300, 80), "", type::Score);
    // The label is empty until the save is first reported dirty. The handler keeps references to
    // label and component, so it relies on both being alive whenever it is called.
    sample.OnSaveDirty.Register([&] { count.SetText(std::to_string(sample.GetSaveData().SessionCount)); });
    AddButton(screen, "PlayButton", at::Center(0, 240, 290, metric::ButtonHeight), Tone::Gold,
              Localized("level_sample_play"))
        .OnClick.Subscribe([] { DependencyLocator::Resolve<LevelsService>().Load(0); });
}

} // namespace

std::string InstallApp(const GameOptions& options) {
    RegisterAudio();
    RegisterAppServices();
    if (options.remoteTuning) FenkRemoteTuningBridge::Install();
    FenkAnalyticsBridge::Install();
    FenkAdsBridge::Install();
    FenkWalletBridge::Install();
    FenkShopBridge::Install();

    Scenes::Register(FirstSceneName, BuildFirstScene);
    Scenes::Register(IntermissionSceneName, BuildIntermissionScene);
    // Captured by copy: the builder is kept by the registry and can run long after the caller's
    // options are gone.
    Scenes::Register(game::GameSceneName, [options] { BuildGameLevel(options); });
    Scenes::Register(SampleSceneName, BuildSampleScene);
    return FirstSceneName;
}

} // namespace tendrio::scenes
