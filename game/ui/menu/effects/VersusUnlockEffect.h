#pragma once

#include <cstdint>

#include "game/ui/menu/effects/MenuEffect.h"

namespace tendrio::game {

/// Gems fly from their counter, which steps down as they land, into the versus button, whose lock then bursts off.
class VersusUnlockEffect final : public MenuEffect {
public:
    using MenuEffect::MenuEffect;

    void Play(std::int64_t gemsBefore, int cost) { UnlockSequence(gemsBefore, cost, Begin()); }

private:
    void Settle() override;

    Task<> UnlockSequence(std::int64_t gemsBefore, int cost, CancellationToken token);
    Task<> FlyGems(std::int64_t gemsBefore, int cost, CancellationToken token);
    Task<> FlyOneGem(std::int64_t balanceOnLanding, CancellationToken token);
    Task<> BurstLock(CancellationToken token);
    void RemoveLock();
    RectTransform& VersusButton() const;
};

} // namespace tendrio::game
