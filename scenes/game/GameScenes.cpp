/*
 * Builds the splash scene and the game scene out of objects in code. The splash puts a loading bar
 * on the title backdrop and gives the bar's fill to its loader. The game scene gathers the tuning,
 * the sprite world and the videos into one setup, adds the screens below the same root, and adds
 * the driver last, when the tree is complete.
 */
#include "scenes/game/GameScenes.h"

#include "game/driver/FenkGame.h"
#include "game/driver/setup/SplashLoader.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/video/VideoClip.h"
#include "scenes/audio/GameSound.h"
#include "scenes/game/Install.h"
#include "scenes/game/Notices.h"
#include "scenes/screens/UiRoot.h"
#include "scenes/screens/settings/SettingsScreen.h"
#include "scenes/widgets/Widgets.h"
#include "scenes/world/SpriteWorld.h"

namespace tendrio::scenes {

void AddTitleBackdrop(RectTransform& screen) {
    constexpr Gradient Depths{Color::Rgb(0x161c44), Color::Rgb(0x04050f)};
    AddRect(screen, "Background").Add<Image>().SetGradient(Depths);

    // Shares its centre with the hero and is added first, so that it lies behind.
    AddGlow(screen, "Glow", at::Center(0, -110, 340, 340), Color::Rgb(0x4d7dff, 0.45f));
    AddPicture(screen, "Hero", at::Center(0, -110, 120, 120), game::SkinIcon(game::TendrioColor::Blue));
    AddText(screen, "Logo", at::Center(0, 10, 340, 80), "TENDRIO", type::Logo.Sized(54));
}

Image& AddTitleProgressBar(RectTransform& screen) {
    Image& fill = AddProgressBar(screen, "Loading", at::Center(0, 96, 200, 8));
    // The fill's parent is the bar's own background, which gets its colour here.
    fill.Owner().Parent()->GetComponent<Image>()->SetColor(theme::Row);
    return fill;
}

void BuildSplashScene() {
    RectTransform& screen = Canvas::Create("Splash").Rt();
    AddTitleBackdrop(screen);
    screen.Add<game::SplashLoader>(AddTitleProgressBar(screen));
}

game::FenkGame& BuildGameScene(const GameOptions& options) {
    GameObject& root = GameObject::Create("FenkGame");
    game::FenkGame::Setup setup{
        .config = options.tuning,
        .spriteWorld = AddSpriteWorld(root),
        .fenkIntroVideo = Resources::Load<VideoClip>("Video/Intro"),
        .challengerPreview = Resources::Load<VideoClip>("Video/ChallengerPreview"),
        .offlineServices = options.offline,
    };
    // Must come before the setup is moved into the driver at the end.
    FillGameAudio(setup.config.audio);
    AddUiRoot(root);
    if (options.offline) {
        // The note goes into a slot found from the root, so the screens must be there already. The
        // notice card gets a canvas outside this root.
        AddOfflineNote(FeedbackSlotOf(root));
        AddNoticeCard();
    }
    return root.AddComponent<game::FenkGame>(std::move(setup));
}

} // namespace tendrio::scenes
