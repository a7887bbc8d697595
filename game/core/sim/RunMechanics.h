/*
 * Builds the rules of a run around one shared `RunState` and connects them through constructor
 * arguments. The tuning and the level come first, then scoring and the hero's movement, then
 * pickups, and last the setbacks and the coach, which draw on the groups above. The order of the
 * fields is therefore part of the wiring.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "game/core/level/LevelGenerator.h"
#include "game/core/sim/RunOptions.h"
#include "game/core/sim/Scoring.h"
#include "game/core/sim/TunedValues.h"
#include "game/core/sim/hero/ChaseCamera.h"
#include "game/core/sim/hero/Grapple.h"
#include "game/core/sim/hero/HeroMotion.h"
#include "game/core/sim/hero/SpinTracker.h"
#include "game/core/sim/hero/StartSequence.h"
#include "game/core/sim/pickups/Magnet.h"
#include "game/core/sim/pickups/PickupCollector.h"
#include "game/core/sim/pickups/ShieldPower.h"
#include "game/core/sim/pickups/StarBomb.h"
#include "game/core/sim/pickups/StarMode.h"
#include "game/core/sim/setbacks/DistanceRaceRules.h"
#include "game/core/sim/setbacks/HazardContacts.h"
#include "game/core/sim/setbacks/ReviveFlight.h"
#include "game/core/sim/setbacks/RewindReplay.h"
#include "game/core/tutorial/AuthoredLevelSource.h"
#include "game/core/tutorial/Coach.h"
#include "game/core/tutorial/CoachGates.h"

namespace tendrio::game {

/// The rules of one run, wired together. Each keeps its own state and knows only those listed before it.
/// `FenkSim` makes a new set at every reset, so nothing can linger from the run before.
struct RunMechanics {
    // Fields are built in the order of their declaration, whatever this list says. A field moved
    // above one that it is given would receive something not yet constructed.
    RunMechanics(RunState& run, const RunOptions& options, std::int32_t seed)
        : run(run),
          tuned(run, options),
          prefix(options.prefix ? std::make_unique<AuthoredLevelSource>(options.prefix) : nullptr),
          level(run, tuned, seed, options.hazardFloorY, prefix.get()) {}

    RunState& run;
    TunedValues tuned;
    // Null when the options hold no level. `level` and `gates` are both given this raw pointer, so
    // it is declared before them and destroyed after them.
    std::unique_ptr<AuthoredLevelSource> prefix;
    LevelGenerator level;
    CoachGates gates{run, prefix.get()};
    Scoring scoring{run};

    SpinTracker spin{run, scoring, gates};
    Grapple grapple{run, scoring, spin, gates};
    HeroMotion motion{run, tuned, grapple, spin};
    ChaseCamera camera{run};
    StartSequence start{run, tuned, spin};

    ShieldPower shield{run, tuned};
    StarMode starMode{run, tuned, level, scoring, grapple, camera};
    Magnet magnet{run};
    StarBomb starBomb{run, tuned, level.Pickups(), scoring, magnet};
    // The braces hand over the four powers together, so all of them must be declared above.
    PickupCollector collector{run, tuned, scoring, gates, {shield, starMode, magnet, starBomb}};

    RewindReplay rewind{run, tuned, grapple, gates};
    HazardContacts contacts{run, tuned, scoring, grapple, rewind, gates};
    ReviveFlight revive{run, tuned, level.Hazards(), grapple, motion, gates};
    DistanceRaceRules race{run, rewind, revive, gates};
    Coach coach{run, gates, grapple, rewind};
};

} // namespace tendrio::game
