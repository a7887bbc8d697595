#pragma once

#include <memory>
#include <string>

#include "game/core/sim/GameMode.h"
#include "platform/base/Handle.h"

namespace tendrio {
class GameObject;
class VideoClip;
} // namespace tendrio

namespace tendrio::game {

class GameContext;
class IRunFlow;
class SpecialOffer;

/// The hanging start: the camera holds on the sleeping hero, eases out, and waits for the tap that drops it.
enum class IntroPhase { None, Hold, ZoomOut, Await };

/// All that comes before play: the video of the first launch, and then each run's hanging start or countdown.
class RunOpening : public Tracked {
public:
    RunOpening(GameContext& game, IRunFlow& flow, SpecialOffer& specialOffer);
    ~RunOpening();

    /// Plays the video, if there is one, on `host`, and starts the first run behind it.
    void OpenFirstLaunch(GameObject& host, std::shared_ptr<VideoClip> video, GameMode mode);
    bool PlayingIntro() const { return _playingIntro; }

    void Reset();
    /// Takes a run that was just reset into the state `Starting`.
    void BeginRun();
    /// Every frame of that state.
    void TickStarting(float dt);

    IntroPhase Phase() const { return _introPhase; }
    /// From 0, close on the hero, to 1, the whole view.
    float Zoom01() const { return _introZoom01; }
    bool AwaitsDrop() const;
    void ShowTapPrompt();
    void DropFromHang();

private:
    void EnterPhase(IntroPhase phase);
    void TickIntro(float dt);
    void TickSnore();
    float IntroPace() const;
    std::string PickTapPrompt() const;

    GameContext& _game;
    IRunFlow& _flow;
    SpecialOffer& _specialOffer;
    bool _playingIntro = false;
    IntroPhase _introPhase = IntroPhase::None;
    float _introTimer = 0;
    float _introZoom01 = 1;
    /// Counts breaths in and out alike.
    int _lastSnoreSegment = -1;
};

} // namespace tendrio::game
