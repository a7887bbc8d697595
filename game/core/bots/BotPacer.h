#pragma once

#include <memory>
#include <optional>
#include <span>
#include <unordered_set>

#include "game/core/bots/BotDirector.h"
#include "game/core/ghosts/GhostSample.h"
#include "game/core/sim/RunState.h"

namespace tendrio::game {

/// What a bot sees of the player's run in one step. It borrows the level's lists, so it must not be kept.
struct BotFrame {
    float playerY = 0;
    float playerScore = 0;
    float playerRadius = 0;
    float viewW = 0;
    float viewH = 0;
    float cameraY = 0;
    std::span<const std::shared_ptr<IHazard>> hazards;
    float difficulty = 0;
    std::span<const std::shared_ptr<Anchor>> anchors;

    static BotFrame Of(const RunState& run);
};

/// The body of a rival bot: a light copy of the hero's motion that swings through the player's own level and never
/// changes it. It swings better when it is behind and worse when it is ahead, which keeps the race close. The driver
/// makes one for each bot, ticks it every fixed step, and shows it by feeding its samples to a GhostTrack.
class BotPacer {
public:
    BotPacer(BotConfig cfg, int seed);

    float X() const { return _position.x; }
    float Y() const { return _position.y; }
    float Vy() const { return _velocity.y; }
    /// The player's score plus the bot's lead.
    float Score() const { return _score; }
    /// A meteor hit it with no shield left. It is `Dead` only once the director has answered with the exit.
    bool Killed() const { return _killed; }
    bool Dead() const { return _dead; }
    bool Attached() const { return _rope.has_value(); }
    int AnchorId() const { return _rope ? _rope->anchorId : 0; }
    float RopeLength() const { return _rope ? _rope->length : 0; }

    /// Puts it beside the player and `gapUnits` deeper.
    void Spawn(float playerX, float playerY, float playerScore, float gapUnits, float viewW, float initialVy,
               float runTime);
    /// Acts the exit out: it crashes, hangs back, or speeds away.
    void BeginExit(BotExit why);
    void Tick(float dt, const BotFrame& frame);
    /// Absent until the next sample is due.
    std::optional<GhostSample> TrySample(float runTime);

    static const Anchor* Find(std::span<const std::shared_ptr<Anchor>> anchors, int id);

private:
    /// The rope that is held, and the plan for letting it go.
    struct Rope {
        int anchorId = 0;
        float length = 0;
        float holdTime = 0;
        float minHold = 0;
        float maxHold = 0;
        float releaseVy = 0;
    };

    void Fall(float dt, float difficulty);
    void Swing(float dt, const BotFrame& frame);
    void ApplyRope(float dt, float difficulty);
    void ReleaseWhenDue(float dt);
    void Detach();
    void TryGrab(float dt, const BotFrame& frame);
    const Anchor* PickAnchor(const BotFrame& frame) const;
    float AnchorCost(const Anchor& anchor, float distance, const BotFrame& frame) const;
    float HazardCost(const Anchor& anchor, float ropeLength, const BotFrame& frame) const;
    void Attach(const Anchor& anchor);
    float RollQuality(float playerY);
    void PlanSwing(float quality);
    void BounceOffWalls(const BotFrame& frame);
    void MeetHazards(float dt, const BotFrame& frame);
    void TakeMeteorHit();

    BotConfig _cfg;
    DeterministicRng _rng;
    float _skill;
    float _sampleInterval;
    float _nextSampleAt = 0;

    Vector2 _position;
    Vector2 _velocity;
    float _score = 0;

    std::optional<Rope> _rope;
    Vector2 _anchorPosition;
    std::unordered_set<int> _used;
    int _lastReleasedId = 0;
    float _airTime = 0;
    float _grabDelay = 0;

    int _shields = 0;
    float _invulnLeft = 0;
    float _stunLeft = 0;
    bool _killed = false;
    bool _dead = false;
    bool _stalling = false;
    std::optional<float> _exitQuality;
};

} // namespace tendrio::game
