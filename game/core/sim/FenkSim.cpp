/*
 * Advances a run step by step and forwards the questions and commands of its callers to the
 * mechanics that own the details. The run's state lives in the base class, and RunMechanics works
 * on it by reference. ResetRun must come first, since it spawns the hero and starts the level.
 * From then on Step gives control to one of rewind, revive, start or play. A playing step moves
 * the hero, then updates score, clock and camera, and extends the level last.
 */
#include "game/core/sim/FenkSim.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "game/core/config/GameConfig.h"
#include "game/core/level/LevelFingerprint.h"
#include "game/core/sim/RunMechanics.h"
#include "platform/base/Math.h"
#include "platform/base/Random.h"

namespace tendrio::game {
namespace {

// Units of depth that raise the difficulty by 1: 4000 units below the start give 2.5, and the cap
// of 30 is reached at 48000.
constexpr float DepthPerDifficulty = 1600;
constexpr float HighestDifficulty = 30;

/// The level reaches this many view heights below the camera's top edge.
constexpr float ViewsGeneratedAhead = 2.1f;
/// And this many units above it.
constexpr float KeptAboveView = 420;

std::int32_t RandomSeed() {
    return Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

} // namespace

FenkSim::FenkSim(float viewWidth, float viewHeight, const GameConfig& config)
    : RunState(viewWidth, viewHeight, config), _mechanics(std::make_unique<RunMechanics>(*this, _options, _runSeed)) {}

// Defined here because deleting the mechanics through their unique_ptr needs the complete
// RunMechanics type.
FenkSim::~FenkSim() = default;

// Keeps its own copy, so the caller's level may go away; a level without anchors removes the
// prefix.
void FenkSim::SetAuthoredPrefix(const LevelDefinition& level) {
    _options.prefix = level.anchors.empty() ? nullptr : std::make_shared<const LevelDefinition>(level);
}

// The seed is settled before the mechanics are built, because they take it in their constructor.
void FenkSim::ResetRun() {
    // Presence decides, not value, so a forced seed of 0 counts.
    _runSeed = _options.forcedSeed ? *_options.forcedSeed : RandomSeed();
    // Assigns just the RunProgress base, which returns the run's progress to its defaults and
    // leaves the view and the configuration alone.
    static_cast<RunProgress&>(*this) = RunProgress();
    timeRemaining = GameModes::Timed(Mode) ? Config().timeTrial.startTime : 0;

    // Built anew so that no timer or trail of the last run carries over.
    _mechanics = std::make_unique<RunMechanics>(*this, _options, _runSeed);
    _mechanics->start.SpawnHero();
    _mechanics->level.Start();
    // Taken before the first step, while the level is still as it was generated; animation and
    // clean-up change it later.
    _initialLevelChecksum = LevelFingerprint();
}

// A pause stops everything, the protection timers included. After the run's end the level goes on
// moving, but the hero isn't stepped.
void FenkSim::Step(float dt) {
    if (State == GameState::Paused) return;
    RemoveRacePickups();
    ambientTime += dt;
    // Runs ahead of the branches, so protection also wears off during a rewind or a revive.
    TickProtection(dt);

    if (Rewinding()) {
        _mechanics->rewind.Tick(dt);
    } else if (Reviving()) {
        _mechanics->revive.Tick(dt);
    } else {
        AnimateLevel(dt);
        if (State == GameState::Starting) {
            _mechanics->start.Tick(dt);
        } else if (State == GameState::Playing) {
            StepPlaying(dt);
        }
    }
}

void FenkSim::TickProtection(float dt) {
    invulnTimer = std::max(0.0f, invulnTimer - dt);
    _mechanics->grapple.TickCooldown(dt);
    _mechanics->shield.TickShieldInvincibility(dt);
}

// An anchor's place is computed from its base and the ambient clock instead of being added up, so
// it doesn't drift: base 200 with amplitude 50 at the sine's peak gives 250, if the walls leave
// room.
void FenkSim::AnimateLevel(float dt) {
    constexpr float PulsePerSecond = 2.2f;
    constexpr float SwayWallMargin = 38;

    for (const auto& anchor : anchors) {
        anchor->pulse += PulsePerSecond * dt;
        if (!anchor->moving) continue;
        const float sway = anchor->moveAmp * Sin(ambientTime * anchor->moveSpeed + anchor->phase);
        anchor->x = ClampInsideWalls(*this, anchor->baseX + sway, SwayWallMargin);
    }
    for (const auto& hazard : hazards) hazard->Tick(dt, ambientTime, viewW);
}

// Moving the hero, the race clock and the camera can each end the run, so the state is tested
// after each; otherwise a finished run would still grow its level and record crumbs.
void FenkSim::StepPlaying(float dt) {
    TickStun(dt);
    difficulty = Clamp((player.y - player.startY) / DepthPerDifficulty, 0, HighestDifficulty);
    TickPowerups(dt);
    if (starMode) {
        MoveHeroInStarMode(dt);
    } else {
        MoveHero(dt);
    }
    if (State != GameState::Playing) return;

    _mechanics->scoring.UpdateRunScore();
    _mechanics->coach.UpdateAuthoredProgress(dt);
    if (GameModes::Timed(Mode)) TickTimeTrial(dt);
    if (State != GameState::Playing) return;

    MoveCamera(dt);
    if (State != GameState::Playing) return;

    UpdateBiomeTier();
    AdvanceLevel();
    // Repeated here because AdvanceLevel may just have generated new pickups.
    RemoveRacePickups();
    _mechanics->rewind.RecordCrumb(dt);
}

// The early return for a hero who isn't stunned confines the new hook to the step in which a stun
// ends.
void FenkSim::TickStun(float dt) {
    constexpr float OverBelow = 0.000001f;

    if (player.stunRemaining <= 0) return;
    player.stunRemaining -= dt;
    // A remainder under a millionth of a second counts as over, so that rounding doesn't cost
    // another step.
    if (player.stunRemaining >= OverBelow) return;
    player.stunRemaining = 0;
    if (pointerHeld) _mechanics->grapple.AttachHook();
}

void FenkSim::TickPowerups(float dt) {
    _mechanics->magnet.TickVacuum(dt);
    _mechanics->starBomb.TickShockwave(dt);
    _mechanics->starBomb.TickThrownStars(dt);
    _mechanics->magnet.TickPulled(dt);
}

// Collecting comes before the hazard check, so stars touched in the step of a fatal hit still
// count.
void FenkSim::MoveHero(float dt) {
    _mechanics->motion.Fall(dt);
    _mechanics->collector.CollectStars();
    _mechanics->collector.CollectPowerups();
    switch (_mechanics->contacts.UpdateHazardCollisions()) {
        case HazardContacts::Outcome::FliesOn: _mechanics->scoring.CheckNearMisses(); break;
        case HazardContacts::Outcome::Killed: EndRun(RunEndReason::Meteor); break;
        case HazardContacts::Outcome::SentBack: break;
    }
}

void FenkSim::MoveHeroInStarMode(float dt) {
    _mechanics->starMode.Tick(dt);
    _mechanics->motion.Rocket(dt);
    _mechanics->collector.CollectStars();
    _mechanics->collector.CollectPowerups();
    _mechanics->starMode.SmashHazards();
    // Tested last, so the step in which the time runs out still flies and smashes as star mode.
    if (starModeRemaining <= 0) _mechanics->starMode.End();
}

void FenkSim::TickTimeTrial(float dt) {
    timeRemaining = std::max(0.0f, timeRemaining - dt);
    if (timeRemaining > 0) return;
    // StepPlaying returns once the run is over, so the tier reached by the final score has to be
    // announced here, ahead of RunEnded.
    UpdateBiomeTier();
    EndRun(RunEndReason::Timeout);
}

void FenkSim::MoveCamera(float dt) {
    _mechanics->camera.UpdateCamera(dt);
    if (!_mechanics->camera.LostHero()) return;

    // The rewind is tried only under an active safety net; if it finds nowhere to go back to, the
    // fall ends the run as usual.
    if (_mechanics->gates.SafetyNetActive() && _mechanics->rewind.RewindToBeat(player.y)) {
        _mechanics->gates.CountRescue(SimEventKind::SafetyNetCatch);
    } else {
        EndRun(RunEndReason::Fall);
    }
}

// With a distance of 1000, a score of 2500 gives tier 2. The exchange stores the new tier and
// compares the old one, so a jump over several tiers emits a single event.
void FenkSim::UpdateBiomeTier() {
    const int tier = FloorToInt(score / Config().biomes.distance);
    if (std::exchange(biomeTier, tier) != tier) Emit(SimEventKind::BiomeChanged, Vector2{}, {.value = tier});
}

// Depth grows with y. With the camera at 1000 and a view 800 high, the level is generated down to
// 2680 and cleared above 580.
void FenkSim::AdvanceLevel() {
    GenerateLevelTo(cameraY + ViewsGeneratedAhead * viewH);
    // A respawn or a tutorial rewind may go back to anywhere.
    const bool keepAll = DistanceRace() || _mechanics->gates.InUnclearedPrefix();
    _mechanics->level.CleanUpAbove(keepAll ? std::numeric_limits<float>::lowest() : cameraY - KeptAboveView);
}

// The first reason wins, since a later call finds the state changed. The score is brought up to
// date before the event that carries it.
void FenkSim::EndRun(std::string_view reason) {
    if (State != GameState::Playing) return;
    _mechanics->scoring.UpdateRunScore();
    State = GameState::GameOver;
    gameOverReason = reason;
    player.alive = false;
    ReleaseHook(false);
    pointerHeld = false;
    _mechanics->starMode.Cancel();
    _mechanics->magnet.Cancel();
    _mechanics->starBomb.Cancel();
    Emit(SimEventKind::RunEnded, player, {.value = FloorToInt(score)});
    // Relies on Emit having just appended RunEnded, so nothing may emit between these two lines.
    Events.back().Reason = gameOverReason;
}

void FenkSim::SpectateFollow(float ghostWorldY, float dt) {
    // A NaN or infinite height would spoil the camera, and with it the depth to generate to.
    if (!std::isfinite(ghostWorldY)) return;
    _mechanics->camera.Spectate(ghostWorldY, dt);
    AdvanceLevel();
    UpdateBiomeTier();
}

void FenkSim::PressPointer() {
    if (State != GameState::Playing || Rewinding() || Reviving()) return;
    // Remembered even if no hook catches, so that TickStun can attach one when a stun ends.
    pointerHeld = true;
    _mechanics->grapple.AttachHook();
}

void FenkSim::ReleasePointer() {
    if (Rewinding() || Reviving()) return;
    pointerHeld = false;
    if (State == GameState::Playing) ReleaseHook(true);
}

// Replaces the current run. The prefix is set aside so that the level comes from the seed alone,
// and is put back for later resets; the run seed is left cleared.
void FenkSim::GenerateLevelForVerification(std::int32_t seed, float toY) {
    auto prefix = std::exchange(_options.prefix, nullptr);
    SetRunSeed(seed);
    ResetRun();
    GenerateLevelTo(toY);
    ClearRunSeed();
    _options.prefix = std::move(prefix);
}

// Null when no anchor has the id, as after clean-up has removed it. The simulation keeps
// ownership.
const Anchor* FenkSim::FindAnchorById(int id) const {
    const auto found = std::ranges::find(anchors, id, &Anchor::id);
    return found == anchors.end() ? nullptr : found->get();
}

// An index out of range, or a run without a prefix, yields a shared empty beat, so the reference
// is valid either way.
const LevelDefinition::Beat& FenkSim::AuthoredBeat(int index) const {
    static const LevelDefinition::Beat silent;
    const auto& prefix = _mechanics->prefix;
    return prefix && index >= 0 && index < prefix->BeatCount() ? prefix->BeatAt(index) : silent;
}

void FenkSim::BeginHangingStart() {
    _mechanics->start.BeginHangingStart();
}

void FenkSim::Drop() {
    _mechanics->start.Drop();
}

void FenkSim::ReleaseHook(bool byPlayer) {
    _mechanics->grapple.ReleaseHook(byPlayer);
}

void FenkSim::StartStarMode() {
    _mechanics->starMode.Start();
}

void FenkSim::RewindTime(float secondsBack) {
    _mechanics->rewind.RewindTime(secondsBack);
}

bool FenkSim::CanRevive() const {
    return _mechanics->revive.CanRevive();
}

void FenkSim::Revive(float flightSeconds, float invulnSeconds, float clearMargin) {
    _mechanics->revive.Revive(flightSeconds, invulnSeconds, clearMargin);
}

void FenkSim::RemoveRacePickups() {
    _mechanics->race.RemoveRacePickups();
}

void FenkSim::PrepareDistanceRaceRespawn() {
    _mechanics->race.PrepareRespawn();
}

void FenkSim::RespawnDistanceRace(float protectionSeconds) {
    _mechanics->race.Respawn(protectionSeconds);
}

std::int32_t FenkSim::LevelFingerprint() const {
    return FingerprintOf(*this);
}

void FenkSim::GenerateLevelTo(float targetY) {
    _mechanics->level.GenerateLevelTo(targetY);
}

const Anchor* FenkSim::NearestAnchor() const {
    return _mechanics->grapple.NearestAnchor().get();
}

// The values belong to the mechanics, which ResetRun replaces, so fetch them again after a reset.
const TunedValues& FenkSim::Tuned() const {
    return _mechanics->tuned;
}

GameplayDifficulty FenkSim::Difficulty() const {
    return Tuned().Difficulty();
}

bool FenkSim::HardMode() const {
    return Tuned().HardMode();
}

float FenkSim::Difficulty01(float y) const {
    return Tuned().Difficulty01(y);
}

int FenkSim::BottlesNeeded() const {
    return Tuned().BottlesNeeded();
}

float FenkSim::ShieldInvincibleSeconds() const {
    return Tuned().ShieldInvincibleSeconds();
}

float FenkSim::ComboMultiplier() const {
    return _mechanics->scoring.ComboMultiplier();
}

bool FenkSim::Rewinding() const {
    return _mechanics->rewind.Active();
}

bool FenkSim::ChronoRewinding() const {
    return _mechanics->rewind.ChronoActive();
}

bool FenkSim::Reviving() const {
    return _mechanics->revive.Active();
}

float FenkSim::VacuumRadius() const {
    return Config().vacuum.radius;
}

float FenkSim::VacuumTotal() const {
    return _mechanics->magnet.Total();
}

int FenkSim::PulledInFlight() const {
    return _mechanics->magnet.PulledInFlight();
}

float FenkSim::BlastX() const {
    return _mechanics->starBomb.BlastCenter().x;
}

float FenkSim::BlastY() const {
    return _mechanics->starBomb.BlastCenter().y;
}

float FenkSim::BlastProgress01() const {
    return _mechanics->starBomb.BlastProgress01();
}

int FenkSim::BlastCaught() const {
    return _mechanics->starBomb.BlastCaught();
}

float FenkSim::BombStarPay() const {
    return _mechanics->scoring.BombStarPay();
}

int FenkSim::BombStarsCollected() const {
    return _mechanics->scoring.BombStarsCollected();
}

float FenkSim::AuthoredHandoffY() const {
    return AuthoredPrefix() ? AuthoredPrefix()->handoffY : 0;
}

// Asks how far the level is generated, not where the hero is: with a handoff at 2500 and
// generation at 2680 this is already false, though the hero may still be above the handoff.
bool FenkSim::InAuthoredPrefix() const {
    return _mechanics->prefix && generatedToY < _mechanics->prefix->HandoffY();
}

bool FenkSim::ClearedAuthoredPrefix() const {
    return _mechanics->gates.Cleared();
}

int FenkSim::SafetyNetRescues() const {
    return _mechanics->gates.Rescues();
}

int FenkSim::OpenGateBeat() const {
    return _mechanics->gates.OpenGate().beat;
}

int FenkSim::OpenGateProgress() const {
    return _mechanics->gates.OpenGate().have;
}

int FenkSim::OpenGateTarget() const {
    return _mechanics->gates.OpenGate().need;
}

CoachPointer FenkSim::CurrentCue() const {
    return _mechanics->coach.CurrentCue();
}

const Anchor* FenkSim::NextAnchorBelow() const {
    return _mechanics->coach.NextAnchorBelow();
}

const Powerup* FenkSim::NearestPickupBelow(PowerupKind kind) const {
    return _mechanics->coach.NearestPickupBelow(kind);
}

} // namespace tendrio::game
