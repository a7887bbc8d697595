#pragma once

#include <array>
#include <optional>

#include "game/core/level/Placement.h"

namespace tendrio::game {

class DeterministicRng;
class TunedValues;

/// Rolls the pickups below each generated anchor, from the level stream, and keeps their cooldowns.
class PickupGenerator {
public:
    PickupGenerator(RunState& run, const TunedValues& tuned, DeterministicRng& levelStream)
        : _run(run), _tuned(tuned), _rng(levelStream) {}

    /// `gap` is the depth between this anchor and the one before.
    void MaybeSpawnPowerup(Vector2 anchor, float gap);

    /// No pickup of this kind exists for the next `points` of score. They are still rolled, and then swept away,
    /// so that what a player collects never shifts the stream.
    void GrantCooldown(PowerupKind kind, float points);
    /// Called once generation has reached `generatedToY`, after the authored prefix.
    void SweepCooldowns();

private:
    /// When one kind of pickup may appear.
    struct Rule {
        PowerupKind kind;
        bool enabled;
        float unlockY;
        float minGap;
        float chance;
    };

    /// Where, relative to its anchor.
    struct Scatter {
        float sideways;
        float wallMargin;
        float minBelow;
        float maxBelow;
    };

    struct History {
        float lastRolledY = 0;
        float cooldownUntilY = 0;
    };

    void SweepCooledKinds();
    std::array<Rule, 4> SpacedRules() const;
    void Spawn(PowerupKind kind, Vector2 anchor, const Scatter& scatter);
    std::optional<Vector2> ResolvePickupSpot(Vector2 wanted, PowerupKind kind) const;
    bool PickupSpotBlocked(Vector2 spot, PowerupKind kind) const;
    History& HistoryOf(PowerupKind kind) { return _history.at(static_cast<std::size_t>(kind)); }

    RunState& _run;
    const TunedValues& _tuned;
    DeterministicRng& _rng;
    std::array<History, 5> _history{};
    bool _cooling = false; ///< Whether any kind has been given a cooldown.
};

} // namespace tendrio::game
