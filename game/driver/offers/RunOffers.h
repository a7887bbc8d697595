#pragma once

#include "game/driver/offers/InterstitialPacing.h"
#include "game/driver/offers/ReviveOffer.h"
#include "game/driver/offers/SpecialOffer.h"

namespace tendrio::game {

/// What is offered around a run: boosts at its start, a revive at its end, and an ad after it.
struct RunOffers {
    RunOffers(GameContext& game, IRunFlow& flow) : special(game, flow), revive(game, flow), interstitials(game) {}

    SpecialOffer special;
    ReviveOffer revive;
    InterstitialPacing interstitials;

    void BeginRun() {
        special.BeginRun();
        revive.BeginRun();
        interstitials.Disarm();
    }

    /// Uses the revive that was bought for this run, if it can undo the end that has just come.
    bool TryFreeRevive() {
        if (!special.TakeStoredRevive()) return false;
        revive.GrantFreeRevive();
        return true;
    }
};

} // namespace tendrio::game
