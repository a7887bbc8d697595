#pragma once

#include <string>

namespace tendrio::game {

enum class VersusPhase {
    Racing,     ///< Both are running.
    Chasing,    ///< The opponent's run is over, and the player must beat its score.
    Spectating, ///< The player is down and the opponent still runs.
    Decided,
};

enum class VersusOutcome { Undecided, Win, Loss };

/// Decides a head-to-head run, whether against a live peer, a ghost or a bot. The driver reports what happens, and each
/// report answers whether the match is now decided. Equal scores never win, and a decided match no longer changes.
class VersusContext {
public:
    /// A chase of 0 seconds or less is untimed. Unless it may `spectateOnDeath`, a player who dies first is measured
    /// against `knownTarget`.
    VersusContext(int seed, std::string opponentName, float chaseSeconds, bool spectateOnDeath, int knownTarget);

    VersusPhase Phase() const { return _phase; }
    VersusOutcome Outcome() const { return _outcome; }
    /// The score to beat; while spectating, the player's own.
    int Target() const { return _target; }
    float ChaseTimeLeft() const { return _chaseTimeLeft; }
    const std::string& OpponentName() const { return _opponentName; }
    int Seed() const { return _seed; }
    bool OpponentDisconnected() const { return _opponentDisconnected; }
    /// The player's own connection was lost, and nobody won.
    bool ConnectionLost() const { return _connectionLost; }
    bool ChaseIsTimed() const { return _chaseSeconds > 0; }
    bool IsOver() const { return _phase == VersusPhase::Decided; }
    /// Whether the match would go on past the player's death, the player watching the opponent run.
    bool GoesOnAfterDeath(bool opponentFinished) const {
        return !IsOver() && !opponentFinished && _phase != VersusPhase::Chasing && _spectateOnDeath;
    }

    bool OnOpponentFinished(int theirScore, int myScore, bool iAmAlive);
    bool OnOpponentDisconnected(int theirLastScore, int myScore, bool iAmAlive);
    bool OnLocalDied(int myScore, bool opponentFinished, int theirScore);
    /// Called every fixed step while the player's run is playing.
    bool Tick(float dt, int myScore);
    void Decide(VersusOutcome outcome);
    /// Decides the match for nobody, unless it was decided already.
    void OnConnectionLost();

private:
    bool Settle(bool won);

    int _seed;
    std::string _opponentName;
    float _chaseSeconds;
    bool _spectateOnDeath;
    int _target;
    VersusPhase _phase = VersusPhase::Racing;
    VersusOutcome _outcome = VersusOutcome::Undecided;
    float _chaseTimeLeft = 0;
    bool _opponentDisconnected = false;
    bool _connectionLost = false;
};

} // namespace tendrio::game
