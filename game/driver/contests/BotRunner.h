#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/core/bots/BotDirector.h"
#include "game/core/bots/BotPacer.h"
#include "game/core/ghosts/GhostTrack.h"
#include "game/driver/contests/BotNames.h"
#include "platform/base/Color.h"

namespace tendrio::game {

class DuelSession;
class GameContext;
class RivalLadder;
class RunEffects;

/// In their own order.
std::vector<TendrioColor> ColorsOtherThan(TendrioColor taken);

/// The one bot in the shaft. In a solo run bots come and go as the director says; in a challenger duel without a real
/// opponent one drops with the player and runs to its target. Either is shown as a ghost is, from a track.
class BotRunner {
public:
    BotRunner(GameContext& game, RunEffects& effects, const RivalLadder& rivals, DuelSession& duel);

    /// At every run reset.
    void ResetBots();
    /// Every fixed step.
    void TickBots(float dt);
    std::string NextBotName();

    bool BotIsLive() const { return _botPacer.has_value(); }
    /// Empty without a live bot.
    GhostTrack& Track() { return _botGhost; }
    float PlaybackTime() const { return _botRunTime - _botGhost.Delay(); }
    /// The points that the bot has made since it dropped.
    float ChallengerBotScore() const;

private:
    bool BotsAllowed() const;
    void FollowDirector(float dt);
    void StepBot(float dt);
    void Drop(std::string name, float gapScore);
    void SpawnBot();
    void BeginBotExit();
    void ClearBot();
    void Toast(const std::string& keyOrLiteral, Color color);

    void SpawnChallengerBot();
    void TickChallengerBotRun();
    void FinishChallengerBot(int finalScore, std::string_view why);

    GameContext& _game;
    const BotConfig& _cfg;
    RunEffects& _effects;
    const RivalLadder& _rivals;
    DuelSession& _duel;

    BotDirector _botDirector;
    BotNames _names;
    std::optional<BotPacer> _botPacer;
    GhostTrack _botGhost;
    float _botRunTime = 0;
    /// Seconds after star mode in which no gap counts against the bot.
    float _botStarGrace = 0;
    float _botStartY = 0;
};

} // namespace tendrio::game
