/*
 * Copies the hero's position, whole-number score and held anchor out of a run, with time and alive
 * flag supplied by the caller.
 */
#include "game/core/ghosts/GhostSample.h"

#include "game/core/sim/RunState.h"
#include "platform/base/Math.h"

namespace tendrio::game {

GhostSample CaptureGhostSample(const RunState& run, float t, bool alive) {
    const Player& hero = run.player;
    GhostSample sample{.t = t, .x = hero.x, .y = hero.y, .score = FloorToInt(run.score), .alive = alive};
    // Without an anchor the related fields keep their zero defaults.
    if (const auto& anchor = hero.attached) {
        sample.attached = true;
        sample.anchorId = anchor->id;
        sample.ax = anchor->x;
        sample.ay = anchor->y;
    }
    return sample;
}

} // namespace tendrio::game
