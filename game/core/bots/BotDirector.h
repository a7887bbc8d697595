#pragma once

#include "game/core/config/CompetitionConfig.h"
#include "game/core/level/DeterministicRng.h"

namespace tendrio::game {

enum class BotPhase { Waiting, Racing, Leaving };
enum class BotExit { None, PulledAhead, LeftBehind, Crashed };

/// What the director asks the driver to do with the bot.
enum class BotSignal { None, Spawn, BeginExit, Remove };

/// Decides when a rival bot drops in beside the player and when it must go. It sees only scores: the bot's body is a
/// BotPacer, which the driver makes and drops on the director's signals.
class BotDirector {
public:
    BotDirector(BotConfig cfg, int seed);

    BotPhase Phase() const { return _phase; }
    BotExit Exit() const { return _exit; }
    /// The player's score at which the next bot comes in.
    float NextSpawnScore() const { return _nextSpawnScore; }
    bool IsOpeningBot() const { return _isOpeningBot; }

    /// Called at the start of every run.
    void Reset();
    /// `gapScore` is the bot's lead in points. While `suspended`, as in star mode, no gap counts against the bot.
    BotSignal Tick(float dt, float score, float gapScore, bool suspended);
    BotSignal BeginExit(BotExit why);
    BotSignal NotifyCrashed();
    /// Forgets the bot that is out, if there is one, without an exit.
    void Abandon(float score);

private:
    /// All in seconds.
    struct Timers {
        float settleLeft = 0;
        float ahead = 0;
        float behind = 0;
        float leaving = 0;
    };

    BotSignal TickWaiting(float score);
    BotSignal TickRacing(float dt, float gapScore, bool suspended);
    BotSignal TickLeaving(float dt, float score);
    void AwaitNextBot(float score);
    float Jitter(float range);

    BotConfig _cfg;
    DeterministicRng _rng;
    BotPhase _phase = BotPhase::Waiting;
    BotExit _exit = BotExit::None;
    float _nextSpawnScore = 0;
    bool _isOpeningBot = false;
    bool _openingPending = false;
    Timers _timers;
};

} // namespace tendrio::game
