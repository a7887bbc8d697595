/*
 * Runs a distance race between the player's simulation and three bots that this class steps
 * itself. Each Tick first lets the bots wait out the countdown with the player, then moves every
 * unfinished racer: a crashed one waits for its respawn, another drives on, and its distance
 * decides whether it has finished. Places are sorted anew after all racers have moved. Bots steer
 * only by pressing and releasing the pointer, from a short forecast of their own fall.
 */
#include "game/core/race/ChallengerRace.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "game/core/sim/FenkSim.h"
#include "platform/base/Math.h"

namespace tendrio::game {
namespace {

using Racer = ChallengerRace::Racer;

constexpr float ShortestRace = 100;
constexpr float ShortestRespawn = 0.1f;
constexpr float SkillStep = 0.12f;
/// Where each racer starts, as a fraction of the view's width.
constexpr std::array<float, ChallengerRace::RacerCount> Lanes{0.4f, 0.2f, 0.6f, 0.8f};

// The bot runs on the same view, config and seed as the player. State and countdown are copied
// after the reset, so that the bot joins the countdown where the player stands.
std::unique_ptr<FenkSim> MakeBotSim(const FenkSim& local) {
    auto sim = std::make_unique<FenkSim>(local.viewW, local.viewH, local.Config());
    sim->SetDistanceRace(true);
    sim->SetRunSeed(local.RunSeed());
    sim->ResetRun();
    sim->State = local.State;
    sim->countdownRemaining = local.countdownRemaining;
    // The bot is drawn in the player's level, so what sways there must sway alike in its own.
    sim->ambientTime = local.ambientTime;
    sim->RemoveRacePickups();
    sim->Events.clear();
    return sim;
}

void PlaceOnGrid(FenkSim& sim, float lane) {
    sim.player.x = sim.viewW * lane;
    sim.player.y = sim.player.startY = std::max(0.44f * sim.viewH, 190.0f);
}

void Park(FenkSim& sim) {
    sim.ReleasePointer();
    sim.player.trail.clear();
    sim.State = GameState::GameOver;
    sim.player.alive = false;
}

/// What a bot expects a moment from now, if it does nothing.
struct Outlook {
    bool low = false; ///< It is about to drop out of its view.
    bool danger = false;
};

Outlook LookAhead(const FenkSim& sim, float skill) {
    constexpr float HalfGravity = 380;
    constexpr float Clearance = 12;
    const Player& hero = sim.player;
    // A skilled bot looks further ahead: 0.2 s at skill 0 and 0.38 s at skill 1, in which gravity
    // alone adds about 55 to y, which grows downward.
    const float seconds = 0.2f + 0.18f * skill;
    const float x = hero.x + hero.vx * seconds;
    const float y = hero.y + hero.vy * seconds + HalfGravity * seconds * seconds;
    // The camera is moved ahead by the same time, so the height is judged in the view as it will
    // be then.
    const float screenY = y - sim.cameraY - seconds * sim.cameraVelocity;

    const auto inTheWay = [&](const std::shared_ptr<IHazard>& hazard) {
        // The extent spans the whole sway, so a hazard counts as in the way even while it has
        // swung aside.
        const HazardExtent box = hazard->Extent();
        const bool ahead = hazard->Y() >= hero.y - 50 && hazard->Y() <= y + 80 && hazard->Y() - box.halfHeight < y;
        return ahead && std::abs(box.centerX - x) < box.halfWidth + hero.radius + Clearance;
    };
    return {.low = screenY > (0.7f + 0.12f * skill) * sim.viewH, .danger = std::ranges::any_of(sim.hazards, inTheWay)};
}

void ConsiderReleasing(Racer& racer, float skill, Outlook outlook) {
    constexpr float ShortestHold = 0.18f;
    const Player& hero = racer.Sim->player;
    const bool swungThrough = hero.y > hero.attached->y + 25 && hero.vy > 140;
    const bool heldTooLong = racer.GrappleTime > 1.1f - 0.4f * skill;
    // A bot about to drop out of view keeps its rope, whatever the swing. Otherwise it lets go
    // after swinging below the anchor, or after 1.1 s at skill 0 and 0.7 s at skill 1.
    if (racer.GrappleTime <= ShortestHold || outlook.low || !(swungThrough || heldTooLong)) return;

    // Read while the hero is still attached. ConsiderGrabbing uses it so as not to brake on the
    // anchor just left.
    racer.LastAnchor = hero.attached->id;
    racer.Sim->ReleasePointer();
    racer.GrappleTime = 0;
    racer.ReleaseTime = 0.18f + 0.12f * skill;
}

void ConsiderGrabbing(Racer& racer, Outlook outlook) {
    constexpr float BrakingSpeed = 370;
    // The pause after a release is waived when the bot is about to drop out of view.
    if (!outlook.low && racer.ReleaseTime > 0) return;
    const Anchor* target = racer.Sim->NearestAnchor();
    if (!target) return;

    const bool shouldBrake = target->id != racer.LastAnchor && racer.Sim->player.vy > BrakingSpeed;
    if (outlook.low || shouldBrake || outlook.danger) racer.Sim->PressPointer();
}

} // namespace

ChallengerRace::ChallengerRace(FenkSim& local, const std::array<std::string, RacerCount>& names,
                               const ChallengerRaceConfig& config, std::span<const TendrioColor> colors)
    : _finishDistance(std::max(config.finishDistanceMeters, ShortestRace)),
      _respawnSeconds(std::max(config.respawnSeconds, ShortestRespawn)),
      _protectionSeconds(std::max(config.respawnProtectionSeconds, 0.0f)),
      _hasStarted(local.State != GameState::Starting) {
    for (int index = 0; index < RacerCount; ++index) {
        Racer& racer = _racers[index];
        racer.Name = names[index];
        // The raw pointer stays good when the vector grows, because only the owning pointers move.
        // The player's simulation stays the caller's.
        racer.Sim = IsBot(racer) ? _botSims.emplace_back(MakeBotSim(local)).get() : &local;
        racer.Place = index + 1;
        racer.Color = index < std::ssize(colors) ? colors[index] : AllTendrioColors[index];
        // Spreads the bots around the configured skill: 0.5 gives 0.38, 0.5 and 0.62.
        racer.Skill = Clamp01(config.botSkill + static_cast<float>(index - 2) * SkillStep);
        PlaceOnGrid(*racer.Sim, Lanes[index]);
    }
    local.SetDistanceRace(true);
    local.RemoveRacePickups();
}

ChallengerRace::~ChallengerRace() = default;

bool ChallengerRace::Complete() const {
    return std::ranges::all_of(_racers, &Racer::Finished);
}

void ChallengerRace::Tick(float dt) {
    if (dt <= 0 || Complete()) return;
    if (_hasStarted) {
        Race(dt);
    } else {
        WaitOnGrid(dt);
    }
    // Only the player's run is heard and felt.
    for (const auto& sim : _botSims) sim->Events.clear();
}

void ChallengerRace::WaitOnGrid(float dt) {
    // Only the bots are stepped, since the driver has already stepped the player. The step on
    // which the player starts does not count towards the elapsed time.
    for (const auto& sim : _botSims) sim->Step(dt);
    _hasStarted = _racers.front().Sim->State == GameState::Playing;
}

void ChallengerRace::Race(float dt) {
    const float stepStart = _elapsed;
    _elapsed += dt;
    for (Racer& racer : _racers) {
        if (racer.Finished()) continue;
        if (racer.RespawnLeft > 0) {
            WaitToRespawn(racer, dt);
        } else {
            Run(racer, dt, stepStart);
        }
    }
    RankRacers();
}

int ChallengerRace::Compare(int a, int b) const {
    const auto standing = [this](int index) {
        const Racer& racer = _racers[index];
        // Tuples compare from the left: finished racers first, by earlier time, then the others by
        // greater distance, which is why it is negated. The index makes the order strict, as the
        // sort needs.
        return std::tuple(!racer.Finished(), racer.Finished() ? racer.FinishTime : -racer.Distance, index);
    };
    if (a == b) return 0;
    return standing(a) < standing(b) ? -1 : 1;
}

void ChallengerRace::DriveBot(Racer& racer, float dt) {
    if (racer.Sim->State != GameState::Playing) return;
    const bool attached = racer.Sim->player.attached != nullptr;
    racer.GrappleTime = attached ? racer.GrappleTime + dt : 0;
    racer.ReleaseTime -= dt;
    racer.ReactionLeft -= dt;
    if (racer.ReactionLeft > 0) return;

    const float skill = Clamp01(racer.Skill);
    // Decisions come every 0.17 s at skill 0 and every 0.06 s at skill 1, while the timers above
    // run on each step.
    racer.ReactionLeft = 0.17f - 0.11f * skill;
    const Outlook outlook = LookAhead(*racer.Sim, skill);
    if (attached) {
        ConsiderReleasing(racer, skill, outlook);
    } else {
        ConsiderGrabbing(racer, outlook);
    }
}

void ChallengerRace::WaitToRespawn(Racer& racer, float dt) {
    if (IsBot(racer)) racer.Sim->Step(dt);
    racer.RespawnLeft = std::max(racer.RespawnLeft - dt, 0.0f);
    if (racer.RespawnLeft > 0) return;

    racer.Sim->RespawnDistanceRace(_protectionSeconds);
    racer.GrappleTime = racer.ReleaseTime = racer.ReactionLeft = 0;
}

void ChallengerRace::Run(Racer& racer, float dt, float stepStart) {
    FenkSim& sim = *racer.Sim;
    if (IsBot(racer)) {
        DriveBot(racer, dt);
        sim.Step(dt);
    }

    const float before = racer.Distance;
    // The distance never falls, even if the score does, and stops at the finish.
    racer.Distance = Clamp(sim.distanceScore, before, _finishDistance);
    if (racer.Distance >= _finishDistance) {
        // Places the finish within the step, so that racers who cross in the same step can still
        // differ. From 98 to 102 with the line at 100, a step of 0.02 s begun at 30 s gives 30.01.
        racer.FinishTime = stepStart + InverseLerp(before, sim.distanceScore, _finishDistance) * dt;
        Park(sim);
    } else if (sim.State == GameState::GameOver) {
        // Reached only short of the line: a racer that crosses it and crashes in the same step has
        // finished.
        racer.RespawnLeft = _respawnSeconds;
        ++racer.Deaths;
        sim.PrepareDistanceRaceRespawn();
    }
}

void ChallengerRace::RankRacers() {
    std::ranges::sort(_order, [this](int a, int b) { return Compare(a, b) < 0; });
    // Turns the order around: with racer 2 leading, _order starts with 2 and racer 2 gets place 1.
    for (int position = 0; position < RacerCount; ++position) _racers[_order[position]].Place = position + 1;
}

} // namespace tendrio::game
