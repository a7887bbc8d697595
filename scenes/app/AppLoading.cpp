/*
 * Builds the loading object: a canvas with the loading screen, the service that shows it and the
 * list of levels. The helpers each create one part of the screen and return it, and BuildLoading
 * stores the results in the screen's members before giving the screen to LoadingService.
 * LevelsService sits on the same root and holds the scene names.
 */
#include "app/startup/levels/LevelsService.h"
#include "app/startup/loading/LoadingService.h"
#include "game/driver/setup/SplashLoader.h"
#include "platform/ui/Canvas.h"
#include "scenes/app/AppPopup.h"
#include "scenes/app/AppScenes.h"
#include "scenes/app/AppServices.h"
#include "scenes/game/GameScenes.h"

namespace tendrio::scenes {
namespace {

using namespace app;

Slider& AddBar(RectTransform& screen) {
    Image& fill = AddTitleProgressBar(screen);
    // The helper returns the fill image, but the slider belongs on the fill's parent, so that the
    // fill is a child the slider can resize.
    auto& bar = RectTransform::Of(*fill.Owner().Parent()).Add<Slider>();
    bar.SetColors(ColorBlock::Untinted());
    // The bar only displays progress, so it takes no input from the player.
    bar.SetInteractable(false);
    bar.SetFillRect(fill.Rt());
    return bar;
}

// The label starts empty, and its fade is handed over as the sequencer beside it. The three texts
// are given by position, so their order matters: normal, overtime, bad internet.
LoadingScreen::InstructionsData AddInstructions(RectTransform& screen) {
    auto& label = AddDynamicText(screen, "Instructions", at::Center(0, 150, 300, 60), "", type::Body);
    return {
        .Label = label,
        .Sequencer = AddFade(RectTransform::Of(label), 0, 1),
        .StateLocalizations = {TableEntry("loading_normal"), TableEntry("loading_overtime"),
                               TableEntry("loading_bad_internet")},
    };
}

LoadingIndicator& AddBusySign(RectTransform& screen) {
    auto& indicator = AddPanel<LoadingIndicator>(screen, "Busy", at::Center(0, 216, 40, 40));
    AddSpinner(indicator.Rt(), "Spinner", at::Fill());
    AddPopMotions(indicator, indicator.Rt());
    return indicator;
}

void BuildLoading(GameObject& root) {
    auto& canvas = root.AddComponent<Canvas>();
    canvas.SetSortingOrder(AppLayer::LoadingScreen);
    auto& screen = AddPanel<LoadingScreen>(canvas.Rt(), "LoadingScreen");
    RectTransform& rect = screen.Rt();
    AddTitleBackdrop(rect);
    screen.ProgressBar = AddBar(rect);
    screen.Instructions = AddInstructions(rect);
    screen.LoadingIndicator = AddBusySign(rect);
    // Opening fades the whole screen from 0 to 1 and closing runs the same range backwards.
    screen.Transitions = {.Open = {AddFade(rect, 0, 1)}, .Close = {AddFade(rect, 1, 0)}};
    root.AddComponent<LoadingService>().Screen = screen;

    auto& levels = root.AddComponent<LevelsService>();
    levels.IntermissionScene = IntermissionSceneName;
    // Each entry joins a title, a picture and a scene name.
    levels.Definitions = {
        {TableEntry("level_game"), HeroPortrait("icon"), game::GameSceneName},
        {TableEntry("level_sample"), StarSprite(), SampleSceneName},
    };
}

} // namespace

Template LoadingTemplate() {
    return {"Level Loader", BuildLoading};
}

} // namespace tendrio::scenes
