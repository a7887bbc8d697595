#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "game/core/tutorial/LevelDefinition.h"
#include "game/driver/GameContext.h"
#include "platform/scene/Component.h"

namespace tendrio {
class VideoClip;
}

namespace tendrio::game {

class FenkSpriteWorld;
struct Collaborators;

/// The one component that runs the game scene. It builds the services and the collaborators, reads the input, and keeps
/// the order of a frame: frame time becomes fixed steps, their events become feedback, and the result is drawn.
/// It needs a `FenkUIRoot` below its object.
class FenkGame final : public Component {
public:
    struct Setup {
        GameConfig config;
        Handle<FenkSpriteWorld> spriteWorld;
        /// Without one, the first launch goes straight into a run.
        std::shared_ptr<VideoClip> fenkIntroVideo;
        LevelDefinition tutorialLevel = LevelDefinition::CreateTutorialDefault();
        std::shared_ptr<VideoClip> challengerPreview;
        /// Only the device's own services: no cloud, and nothing from the app's hooks.
        bool offlineServices = false;
    };

    static constexpr float FixedDt = FenkSim::StepSeconds;
    static constexpr int MaxTicksPerFrame = 12;

    explicit FenkGame(Setup setup);
    ~FenkGame() override;

    /// These two are there from creation on.
    GameContext& Context() const { return *_game; }
    Collaborators& Parts() const { return *_parts; }

    // For a scene that embeds the game as a one-off score challenge.
    static constexpr std::string_view ProgressUnit = "METRES";
    /// Before creation. The time trial then starts at once.
    void ConfigureChallenge(float target, std::function<void()> onWin, std::function<void()> onFail);
    float CurrentProgress() const { return _game ? _game->sim.score : 0; }
    float Target() const { return _challenge ? _challenge->target : 0; }
    /// The host's own pause: the run is frozen but still drawn.
    bool IsPaused() const { return _paused; }
    void SetPaused(bool paused) { _paused = paused; }

private:
    /// After the screens, which must be awake before the first of them is shown.
    int ExecutionOrder() const override { return 10; }
    void OnCreate() override;
    void OnFrame() override;
    void OnFocus(bool focused) override;
    void OnDestroy() override;

    FenkServices CreateServices();
    void ShowFirstScreen();
    void OnBackendReady(bool ready);

    void HandleInput();
    void AdvanceGame(float frameTime);
    void RunFixedSteps(float dt);
    void DrainSimEvents();
    void TickPlaying(float dt);
    void Draw();

    Setup _setup;
    std::optional<ExternalChallenge> _challenge;
    std::unique_ptr<GameContext> _game;
    std::unique_ptr<Collaborators> _parts;
    bool _prevPointerHeld = false;
    bool _paused = false;
};

} // namespace tendrio::game
