#pragma once

#include <string>
#include <vector>

#include "game/core/ghosts/GhostTrack.h"
#include "game/core/race/ChallengerRace.h"
#include "game/rendering/FenkSpriteWorld.h"

namespace tendrio::game {

class BotRunner;
class DuelSession;
class GameContext;
class RaceFlow;
class RivalLadder;

/// Shows the others in a run: the next rival's line, the ghost of an opponent or a bot, and the racers, with their
/// labels and HUDs. It changes nothing of the game, and keeps only the ghost's trail.
class ContestPresenter {
public:
    static constexpr std::size_t GhostTrailMax = 10;

    ContestPresenter(const GameContext& game, FenkSpriteWorld& world, const RivalLadder& rivals, DuelSession& duel,
                     BotRunner& bots, const RaceFlow& race);

    void ClearGhostTrail() { _ghostTrail.clear(); }

    // Within the sprite world's frame.
    void DrawRivalMarkerSprites();
    void DrawGhostSprites();
    void DrawRaceSprites();
    /// Null outside a race, and once its result shows.
    const ChallengerRace::Racer* LocalRacer() const;

    void RefreshVersusHud();
    void RefreshRaceHud();

private:
    void DrawGhostInView(const GhostSample& sample, GhostView::State look, std::string_view name);
    void DrawGhostTrail(Vector2 place, Color glow);
    void DrawGhostAtEdge(const GhostSample& sample, GhostView::State look, std::string_view name);

    void DrawRacerInView(int bot, const ChallengerRace::Racer& racer);
    void DrawRacerAtEdge(int bot, const ChallengerRace::Racer& racer);

    const GameContext& _game;
    FenkSpriteWorld& _world;
    const RivalLadder& _rivals;
    DuelSession& _duel;
    BotRunner& _bots;
    const RaceFlow& _race;

    /// In the world, oldest first.
    std::vector<Vector2> _ghostTrail;
    unsigned _ghostTrailFrame = 0;
    /// Kept for its memory.
    std::string _label;
};

} // namespace tendrio::game
