/*
 * Builds the driver's parts from three references, in the order in which the members are declared,
 * and hands each part the earlier ones it works with. All share the game context; `duel` links the
 * contest parts, and `contests` carries their state on to the presenters. Destruction runs in
 * reverse, so a part's predecessors still exist while it is torn down. What the three references
 * name must outlive the struct.
 */
#pragma once

#include "game/driver/FenkGame.h"
#include "game/driver/RunFlow.h"
#include "game/driver/boards/BoardsAndProfile.h"
#include "game/driver/contests/BotRunner.h"
#include "game/driver/contests/ChallengerFlow.h"
#include "game/driver/contests/DuelSession.h"
#include "game/driver/contests/GhostChallenges.h"
#include "game/driver/contests/RaceFlow.h"
#include "game/driver/contests/VersusRoom.h"
#include "game/driver/effects/EventFeedback.h"
#include "game/driver/effects/RunEffects.h"
#include "game/driver/menu/GameSettings.h"
#include "game/driver/menu/MenuFlow.h"
#include "game/driver/offers/RunOffers.h"
#include "game/driver/opening/RunOpening.h"
#include "game/driver/opening/TutorialCoach.h"
#include "game/driver/presenting/ContestPresenter.h"
#include "game/driver/presenting/HudPresenter.h"
#include "game/driver/presenting/RunCamera.h"
#include "game/driver/presenting/WorldPresenter.h"
#include "game/driver/progress/OwnGhost.h"
#include "game/driver/progress/PlayerProgress.h"

namespace tendrio::game {

/// The driver's collaborators, wired together. Each keeps its own state, subscribes to the screens' events that are its
/// business, and knows only those listed before it. `RunFlow` alone knows all, and the others see it as an `IRunFlow`.
struct Collaborators {
    GameContext& game;
    const FenkGame::Setup& setup;
    GameObject& host;

    // The struct is passed on before any later member exists, so the constructor of `RunFlow` may
    // keep the reference but must not use the other parts through it.
    RunFlow flow{game, *this};
    GameSettings settings{game};
    OwnGhost ownGhost{game};
    PlayerProgress progress{game, ownGhost};
    // The handle is dereferenced during construction, here and again for `contests` and `world`,
    // so the setup must hold a sprite world by then.
    RunEffects effects{game, *setup.spriteWorld};
    EventFeedback feedback{game, effects};
    TutorialCoach coach{game, effects, setup.tutorialLevel};
    RunOffers offers{game, flow};
    // Takes a member of `offers` and must stay below it; further up, it would be handed an object
    // not yet constructed.
    RunOpening opening{game, flow, offers.special};
    BoardsAndProfile boards{game, flow, progress, effects};
    MenuFlow menu{game, flow, settings, progress, boards};

    DuelSession duel{game, flow, effects};
    GhostChallenges ghostChallenges{game, progress, boards, duel};
    VersusRoom room{game, progress, boards.profile, duel};
    BotRunner bots{game, effects, boards.rivals, duel};
    RaceFlow race{game, flow, boards.profile, duel, bots};
    // Takes `duel`, `bots` and `race`, and `race` itself takes the other two, which fixes the
    // order of these four.
    ChallengerFlow challenger{game, flow, progress, boards.profile, duel, bots, race, setup.challengerPreview};

    RunCamera camera{game, host, effects, opening};
    ContestPresenter contests{game, *setup.spriteWorld, boards.rivals, duel, bots, race};
    WorldPresenter world{game, *setup.spriteWorld, effects, coach, contests};
    HudPresenter hud{game, progress, effects, coach, opening, offers.revive, contests};
};

} // namespace tendrio::game
