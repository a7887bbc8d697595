/*
 * Turns the simulation's coach events into text, effects, sound and analytics. BeginRun settles
 * whether the run is a tutorial and clears the progress. After that, events write a line, its
 * timer and its slow motion into _run, Tick and CoachTimeScale wear these down, and the const
 * queries read them. Success clears the line, while a failure says it again as sticky. Grapple
 * lessons are also counted as numbered funnel steps until the funnel closes.
 */
#include "game/driver/opening/TutorialCoach.h"

#include "game/core/services/AnalyticsVocabulary.h"
#include "game/driver/GameContext.h"
#include "game/driver/effects/EffectColors.h"
#include "game/driver/effects/RunEffects.h"
#include "game/ui/kit/Loc.h"
#include "kit/audio/AudioManager.h"

namespace tendrio::game {
namespace {

using namespace EffectColors;

constexpr float CoachSlowBudget = 2.5f;
constexpr float SlowestScale = 0.25f;
/// A beat that asks for less than this asks for no slow motion.
constexpr float NoSlowMotion = 0.05f;
// Change of the time scale per real second: from 1 down to 0.25 takes about 0.31 s, and back up
// about 0.58 s.
constexpr float SlowDownRate = 2.4f;
constexpr float SpeedUpRate = 1.3f;
constexpr float PulseDecay = 2.2f;
constexpr float AssistSeconds = 0.7f;
constexpr float ShortestLine = 0.5f;
// Zero stands for a line without a time limit, which is why OnBeat holds timed lines at
// ShortestLine or more.
constexpr float Sticky = 0;
constexpr float PopupRise = 40;

} // namespace

TutorialCoach::TutorialCoach(GameContext& game, RunEffects& effects, const LevelDefinition& level)
    : _game(game), _effects(effects), _level(level) {}

void TutorialCoach::BeginRun() {
    const RunStartConfig& start = _game.cfg.runStart;
    FenkSim& sim = _game.sim;
    _run = {};
    _game.run.tutorial = start.tutorialEnabled && _game.IsSolo() && sim.Mode == GameMode::Endless &&
                         !_game.services.Save->TutorialDone();
    // The hazard floor and the prefix are written for either kind of run, so nothing of an earlier
    // tutorial stays for a normal one.
    sim.SetHazardFloor(_game.run.tutorial ? start.firstRunHazardUnlockY : 0);
    if (!_game.run.tutorial) return sim.ClearAuthoredPrefix();

    sim.SetAuthoredPrefix(_level);
    _holdText = Loc::Get("holdtograpple");
    _releaseText = Loc::Get("releasetofly");
}

void TutorialCoach::HandleCoachEvent(const SimEvent& event) {
    using enum SimEventKind;
    switch (event.Kind) {
        case CoachBeat: return OnBeat(event);
        case CoachBeatSatisfied: return OnSatisfied(event);
        case CoachBeatRetry: return OnRetry(event);
        case CoachAssisted:
            _run.assistShow = AssistSeconds;
            _effects.Raise({.flash = 0.14f});
            _effects.Burst(event, 12, Gold, 120);
            break;
        case SafetyNetCatch: _effects.Burst(event, 8, Frost, 90); break;
        case SafetyNetAbsorbedLethal:
            _effects.Raise({.shake = 11, .flash = 0.5f, .freeze = 0.07f});
            _effects.Burst(event, 22, Alarm, 190);
            _effects.SpawnPopup(event, PopupRise, Loc::GetOr("tut_wouldend", "That would end a real run"), Alarm);
            _game.Cue("sfx_death_meteor", HapticEvent::ShieldBreak);
            break;
        case AuthoredPrefixCleared:
            if (event.Flag) _game.services.Save->SetTutorialDone(true);
            break;
        default: break;
    }
}

void TutorialCoach::OnBeat(const SimEvent& event) {
    const auto& beat = _game.sim.AuthoredBeat(event.IntValue);
    if (IsFunnelOpenFor(beat) && _run.ftueStep == 0) IntroduceNextStep();
    Say(beat, event.Flag ? Sticky : std::max(event.Amount, ShortestLine));
}

// Ends the line and its slow motion whatever the flag says; praise and the funnel's success need
// the flag as well.
void TutorialCoach::OnSatisfied(const SimEvent& event) {
    _run.sticky = false;
    _run.slowTo = 0;
    _run.timer = 0;
    if (!event.Flag) return;

    if (IsFunnelOpenFor(_game.sim.AuthoredBeat(event.IntValue)) && _run.ftueStep > 0) {
        _game.Analytics().FtueStepCompleted(_run.ftueStep, _game.run.levelId, FtueStatus::Success);
        _run.ftueClosed = true;
    }
    Praise(event);
}

void TutorialCoach::OnRetry(const SimEvent& event) {
    const auto& beat = _game.sim.AuthoredBeat(event.IntValue);
    if (IsFunnelOpenFor(beat) && _run.ftueStep > 0) {
        _game.Analytics().FtueStepCompleted(_run.ftueStep, _game.run.levelId, FtueStatus::Fail);
        // With a limit of 3, failing steps 1 and 2 introduces steps 2 and 3, and failing step 3
        // closes the funnel. A later success is then not reported.
        _run.ftueClosed = _run.ftueStep >= _game.cfg.runStart.ftueTriesBeforeAssist;
        if (!_run.ftueClosed) IntroduceNextStep();
    }
    Say(beat, Sticky);
    _effects.SpawnPopup(event, PopupRise, Loc::GetOr("tut_again", "Try that again"), Gold);
    _game.Haptic(HapticEvent::GameStart);
}

void TutorialCoach::Say(const LevelDefinition::Beat& beat, float seconds) {
    _run.line = Loc::GetOr(beat.textKey, beat.fallbackText);
    _run.sticky = seconds == Sticky;
    _run.timer = seconds;
    _run.pulse = 1;
    _run.slowTo = beat.timeScale;
    // A line that is said again gets the full budget again.
    _run.slowLeft = CoachSlowBudget;
}

void TutorialCoach::Praise(const SimEvent& event) {
    const bool first = _run.wins++ == 0;
    if (first) {
        _effects.Raise({.shake = 6, .flash = 0.3f, .freeze = 0.05f});
        _effects.Burst(event, 26, Frost, 230);
    } else {
        _effects.Raise({.flash = 0.08f});
        _effects.Burst(event, 10, Frost, 150);
    }
    _effects.SpawnPopup(event, PopupRise, Loc::GetOr("tut_nice", "Nice!"), Frost);
    _game.Cue(first ? "ui_notify_perfect" : "sfx_star_collect", HapticEvent::PerfectRelease);
}

bool TutorialCoach::IsFunnelOpenFor(const LevelDefinition::Beat& beat) const {
    return beat.requirement == BeatRequirement::Grapple && !_run.ftueClosed;
}

void TutorialCoach::IntroduceNextStep() {
    _game.Analytics().FtueStepIntroduced(++_run.ftueStep, _game.run.levelId);
}

void TutorialCoach::Tick(float dt) {
    _run.timer = MoveTowards(_run.timer, 0, dt);
    _run.pulse = MoveTowards(_run.pulse, 0, PulseDecay * dt);
    _run.assistShow = MoveTowards(_run.assistShow, 0, dt);
}

// A sticky line slows the game while its cue is ready, a timed one while its timer runs. Being
// attached ends the wish for slow motion, so the scale eases back to 1 during the swing.
bool TutorialCoach::WantsSlowMotion() const {
    if (_run.slowTo <= NoSlowMotion || _run.slowLeft <= 0) return false;
    if (!_game.IsPlaying() || _game.sim.player.attached) return false;
    return _run.sticky ? _game.sim.CurrentCue().ready : _run.timer > 0;
}

// Moves the state on, so it belongs once in a frame, and with unscaled time: on scaled time the
// budget would last longer the slower the game runs. A beat that asks for 0.1 is held at 0.25.
// After 2.5 s of slow motion the budget is spent, the target turns to 1 and the scale eases back.
float TutorialCoach::CoachTimeScale(float realDt) {
    const float target = WantsSlowMotion() ? Clamp(_run.slowTo, SlowestScale, 1) : 1;
    if (target < 1) _run.slowLeft = MoveTowards(_run.slowLeft, 0, realDt);
    _run.scale = MoveTowards(_run.scale, target, (target < _run.scale ? SlowDownRate : SpeedUpRate) * realDt);
    return _run.scale;
}

bool TutorialCoach::HasLine() const {
    return !_game.sim.Rewinding() && (_run.sticky || _run.timer > 0);
}

// The reference points into this object, so the next Say or BeginRun can change the text behind
// it. A cue other than Hold or Release leaves the lesson's own line showing.
const std::string& TutorialCoach::CoachHintText() const {
    const CoachCue cue = _run.sticky ? _game.sim.CurrentCue().cue : CoachCue::None;
    if (cue == CoachCue::Release) return _releaseText;
    return cue == CoachCue::Hold ? _holdText : _run.line;
}

float TutorialCoach::Assist01() const {
    return Clamp01(_run.assistShow / AssistSeconds);
}

const Anchor* TutorialCoach::CoachTargetAnchor() const {
    if (!_game.run.tutorial || !_game.IsPlaying()) return nullptr;
    const CoachPointer pointer = _game.sim.CurrentCue();
    if (pointer.cue != CoachCue::Hold && pointer.cue != CoachCue::Reach) return nullptr;
    for (const auto& anchor : _game.sim.anchors) {
        // The cue gives a place, not an anchor, so the first anchor within 1 unit on both axes is
        // taken. It still belongs to the simulation.
        if (std::abs(anchor->x - pointer.x) <= 1 && std::abs(anchor->y - pointer.y) <= 1) return anchor.get();
    }
    return nullptr;
}

} // namespace tendrio::game
