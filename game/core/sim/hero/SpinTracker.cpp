#include "game/core/sim/hero/SpinTracker.h"

#include <cmath>

#include "game/core/config/GameConfig.h"
#include "game/core/sim/Scoring.h"
#include "game/core/tutorial/CoachGates.h"
#include "platform/base/Math.h"

namespace tendrio::game {

void SpinTracker::Grab(const Anchor& anchor) {
    Player& player = _run.player;
    if (player.spinAnchorId != anchor.id) {
        player.accumulatedAngle = 0;
        player.completedSpins = 0;
        player.spinAnchorId = anchor.id;
    }
    SetSpinPivot(anchor);
    player.spinAirborne = false;
}

void SpinTracker::LetGo(const Anchor& anchor) {
    if (_run.Config().scoring.spin360CountsAfterRelease) {
        SetSpinPivot(anchor);
        _run.player.spinAirborne = true;
    } else {
        _run.player.DropSpin();
    }
}

void SpinTracker::SetSpinPivot(const Anchor& anchor) {
    _run.player.spinPivotX = anchor.x;
    _run.player.spinPivotY = anchor.y;
    _run.player.lastAnchorAngle = AngleAround({anchor.x, anchor.y});
}

void SpinTracker::TrackSpin(Vector2 pivot) {
    Player& player = _run.player;
    const float angle = AngleAround(pivot);
    player.accumulatedAngle += DeltaAngle(player.lastAnchorAngle, angle);
    player.lastAnchorAngle = angle;

    // Short of the next full turn by more than any rounding, there is nothing to count. The margin is far wider
    // than the error of the division below, so the turns it would give are no more than those already paid.
    const int paid = player.completedSpins;
    if (paid >= 0 && std::abs(player.accumulatedAngle) < 360 * (static_cast<double>(paid) + 1) * (1 - 0x1p-20)) {
        return;
    }
    const int turns = SaturatingCast<int>(std::abs(player.accumulatedAngle) / 360);
    if (turns <= player.completedSpins) return;
    player.completedSpins = turns;
    const float bonus = _scoring.AwardBonus(_run.Config().scoring.spin360Score);
    _gates.NotePrefixAction(BeatRequirement::Spin);
    _run.Emit(SimEventKind::Spin360, player, {.amount = bonus});
}

float SpinTracker::AngleAround(Vector2 pivot) const {
    // Written out rather than 180 / pi in floats, which is a rounding lower: the turns counted rest on this one.
    constexpr float DegreesPerRadian = 57.29578f;
    return Atan2(_run.player.y - pivot.y, _run.player.x - pivot.x) * DegreesPerRadian;
}

} // namespace tendrio::game
