#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "game/core/sim/GameplayDifficulty.h"
#include "game/core/tutorial/LevelDefinition.h"

namespace tendrio::game {

/// What the driver asks of the runs to come. A reset latches it, so none of it can change in mid-run.
struct RunOptions {
    std::optional<std::int32_t> forcedSeed;
    GameplayDifficulty difficulty = GameplayDifficulty::Standard;
    int pickupsPerSet = 0;             ///< 0 or less: the tuning's own.
    float shieldInvincibleSeconds = 0; ///< 0 or less: the tuning's own.
    float hazardFloorY = 0;
    std::shared_ptr<const LevelDefinition> prefix;
};

} // namespace tendrio::game
