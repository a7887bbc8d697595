/*
 * Carries the game from the first launch to the moment the hero drops. OpenFirstLaunch plays a
 * clip and hands over to the flow while the screen is black, or at once when there is no clip.
 * BeginRun then chooses between a hanging start, which holds, zooms out and waits, and a plain
 * countdown. TickStarting tells the two apart by whether a phase is set, and DropFromHang ends the
 * hang.
 */
#include "game/driver/opening/RunOpening.h"

#include "game/driver/GameContext.h"
#include "game/driver/IRunFlow.h"
#include "game/driver/effects/Curves.h"
#include "game/driver/offers/SpecialOffer.h"
#include "game/driver/opening/FenkIntroPlayer.h"
#include "game/ui/kit/Loc.h"
#include "game/ui/root/FenkUIRoot.h"
#include "kit/audio/AudioManager.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/base/Strings.h"

namespace tendrio::game {
namespace {

constexpr char DefaultTapPrompt[] = "tapstartfalling";
constexpr char SnoreIn[] = "vo_snore_in";
constexpr char SnoreOut[] = "vo_snore_out";
// Holds a breath cycle at 0.1 s or more, so TickSnore never divides by zero when both lengths are
// 0.
constexpr float ShortestBreath = 0.05f;
constexpr float QuickestIntroPace = 0.05f;

} // namespace

RunOpening::RunOpening(GameContext& game, IRunFlow& flow, SpecialOffer& specialOffer)
    : _game(game), _flow(flow), _specialOffer(specialOffer) {}

RunOpening::~RunOpening() {
    // The mixer outlives a scene that goes during the video.
    if (_playingIntro) AudioManager::UnlockMixState();
}

void RunOpening::OpenFirstLaunch(GameObject& host, std::shared_ptr<VideoClip> video, GameMode mode) {
    if (!video) {
        Log::Warning("[FenkIntro] No intro clip is assigned; skipping the intro.");
        _game.services.Save->SetIntroSeen(true);
        _flow.StartMode(mode);
        return;
    }
    _playingIntro = true;
    _game.sim.State = GameState::Starting;
    _game.ui.HideOverlay();
    AudioManager::LockMixState(MixState::Video);
    AudioManager::StopAllMusicImmediate();

    // The handlers go on before Play, so that an event raised from inside it finds them.
    auto& player = host.AddComponent<FenkIntroPlayer>(_game.ui);
    player.Prepared.Subscribe(*this, [this] { _game.services.Save->SetIntroSeen(true); });
    player.Ended.Subscribe(*this, [this](std::string_view cause) { _game.Analytics().IntroVideoFinished(cause); });
    player.ScreenBlack.Subscribe(*this, [this, mode] {
        Log::Info("[FenkIntro] Screen black after intro - initializing gameplay state before fade-in.");
        _flow.StartMode(mode);
    });
    player.Finished.Subscribe(*this, [this] {
        _playingIntro = false;
        AudioManager::UnlockMixState();
    });
    _game.Analytics().IntroVideoStarted();
    player.Play(std::move(video));
}

void RunOpening::Reset() {
    EnterPhase(IntroPhase::None);
    AudioManager::Stop(SnoreIn);
    AudioManager::Stop(SnoreOut);
    // Segments count up from 0, so -1 makes the next hang trigger its first breath.
    _lastSnoreSegment = -1;
}

// Restarts the timer, so time left over from the last phase is not carried on. Hold and ZoomOut
// begin close up at 0; Await and None stand at 1, which also ends the easing exactly.
void RunOpening::EnterPhase(IntroPhase phase) {
    _introPhase = phase;
    _introTimer = 0;
    _introZoom01 = phase == IntroPhase::Hold || phase == IntroPhase::ZoomOut ? 0 : 1;
}

void RunOpening::BeginRun() {
    FenkSim& sim = _game.sim;
    _game.ui.HideOverlay();
    if (_game.cfg.runStart.tapToStart && _game.IsSolo()) sim.BeginHangingStart();
    if (sim.hangingStart) return EnterPhase(IntroPhase::Hold);

    sim.countdownRemaining = _game.cfg.runStart.transitionSeconds;
    sim.State = GameState::Starting;
    _game.ui.ShowReady(sim.Mode, false);
    _specialOffer.OfferAtStart();
}

void RunOpening::TickStarting(float dt) {
    if (_introPhase != IntroPhase::None) return TickIntro(dt);
    _game.ui.ShowReady(_game.sim.Mode, _game.sim.countdownRemaining <= _game.cfg.runStart.dropSeconds);
}

float RunOpening::IntroPace() const {
    // Scales the hold and the zoom of a tutorial run: 0.5 turns a hold of 1.2 s into 0.6 s. The
    // upper limit of 1 lets it shorten them but not stretch them.
    return _game.run.tutorial ? Clamp(_game.cfg.runStart.firstRunIntroScale, QuickestIntroPace, 1) : 1;
}

void RunOpening::TickIntro(float dt) {
    const RunStartConfig& start = _game.cfg.runStart;
    TickSnore();
    _introTimer += dt;
    if (_introPhase == IntroPhase::Hold) {
        if (_introTimer >= start.introHoldSeconds * IntroPace()) EnterPhase(IntroPhase::ZoomOut);
    } else if (_introPhase == IntroPhase::ZoomOut) {
        const float length = start.introZoomOutSeconds * IntroPace();
        // A length of 0 fails this test, so the division below is not reached with it.
        if (_introTimer < length) {
            _introZoom01 = EaseOutCubic(_introTimer / length);
            return;
        }
        EnterPhase(IntroPhase::Await);
        ShowTapPrompt();
        _specialOffer.OfferAtStart();
    }
}

// Works out the breath from the hang time, with no timer of its own. With 1 s in and 1.5 s out, a
// hang time of 6.2 s is two full cycles and 1.2 s, hence a breath out, segment 5. The sound is
// triggered when the segment changes, not on each frame.
void RunOpening::TickSnore() {
    const float breathIn = std::max(ShortestBreath, _game.cfg.runStart.snoreInSeconds);
    const float cycle = breathIn + std::max(ShortestBreath, _game.cfg.runStart.snoreOutSeconds);
    const int cycles = FloorToInt(_game.sim.hangTime / cycle);
    const bool out = _game.sim.hangTime - static_cast<float>(cycles) * cycle >= breathIn;
    const int segment = 2 * cycles + (out ? 1 : 0);
    if (std::exchange(_lastSnoreSegment, segment) != segment) AudioManager::Trigger(out ? SnoreOut : SnoreIn);
}

bool RunOpening::AwaitsDrop() const {
    return _introPhase == IntroPhase::Await && _game.sim.State == GameState::Starting;
}

void RunOpening::ShowTapPrompt() {
    _game.ui.ShowReadyPrompt(_game.sim.Mode, PickTapPrompt());
}

std::string RunOpening::PickTapPrompt() const {
    if (_game.run.tutorial) return Loc::GetOr("tut_tapdrop", "Tap to drop");
    // A copy, so that dropping the blanks leaves the config as it was.
    std::vector<std::string> prompts = _game.cfg.runStart.tapToStartPrompts;
    std::erase_if(prompts, IsBlank);
    return prompts.empty() ? DefaultTapPrompt : Random::Pick(prompts);
}

void RunOpening::DropFromHang() {
    Reset();
    _game.sim.Drop();
    _specialOffer.StartPendingEnergyBoost();
}

} // namespace tendrio::game
