#pragma once

#include <string>
#include <vector>

#include "game/core/ghosts/GhostSample.h"
#include "game/core/sim/GameMode.h"
#include "game/core/sim/GameplayDifficulty.h"

namespace tendrio::game {

/// A recorded run, with all that is needed to generate its level again. In a decoded run `mode` and `difficulty` may
/// hold any byte, so compare them and never index by them.
struct GhostRun {
    static constexpr int MinSamples = 16;
    static constexpr int MaxSamples = 4096;

    std::string ownerUid;
    std::string ownerName;
    int seed = 0;
    GameMode mode = GameMode::Endless;
    int score = 0;
    int sampleHz = 10;
    int pickupsPerSet = 0;             ///< 0 for the tuning's own.
    float shieldInvincibleSeconds = 0; ///< Likewise.
    GameplayDifficulty difficulty = GameplayDifficulty::Standard;
    std::vector<GhostSample> samples; ///< In time order.

    float Duration() const { return samples.empty() ? 0 : samples.back().t; }
    bool IsPlayable() const { return std::ssize(samples) >= MinSamples && score > 0; }

    bool operator==(const GhostRun&) const = default;
};

} // namespace tendrio::game
