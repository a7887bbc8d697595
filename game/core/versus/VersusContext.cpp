/*
 * Runs a match as a small state machine. Racing leads to Chasing when the opponent finishes first,
 * to Spectating when the player dies first and may watch, or straight to Decided. Verdicts go
 * through Decide, which ignores a second one, so late or repeated reports leave the result as it
 * is.
 */
#include "game/core/versus/VersusContext.h"

#include <algorithm>
#include <utility>

namespace tendrio::game {

VersusContext::VersusContext(int seed, std::string opponentName, float chaseSeconds, bool spectateOnDeath,
                             int knownTarget)
    : _seed(seed),
      _opponentName(std::move(opponentName)),
      _chaseSeconds(chaseSeconds),
      _spectateOnDeath(spectateOnDeath),
      _target(knownTarget) {}

bool VersusContext::OnOpponentFinished(int theirScore, int myScore, bool iAmAlive) {
    if (IsOver()) return true;
    _target = theirScore;
    // A player who is down or already ahead needs no chase. At 120 against 120 a living player
    // still has to chase, while a dead one has lost.
    if (!iAmAlive || myScore > theirScore) return Settle(myScore > theirScore);

    _phase = VersusPhase::Chasing;
    _chaseTimeLeft = std::max(_chaseSeconds, 0.0f);
    return false;
}

bool VersusContext::OnOpponentDisconnected(int theirLastScore, int myScore, bool iAmAlive) {
    if (IsOver()) return true;
    _opponentDisconnected = true;
    return OnOpponentFinished(theirLastScore, myScore, iAmAlive);
}

bool VersusContext::OnLocalDied(int myScore, bool opponentFinished, int theirScore) {
    if (IsOver()) return true;
    if (opponentFinished || _phase == VersusPhase::Chasing) return Settle(opponentFinished && myScore > theirScore);
    if (!_spectateOnDeath) return Settle(myScore > _target);

    _phase = VersusPhase::Spectating;
    // The player's own score stands in until OnOpponentFinished replaces it with the opponent's
    // and settles the match.
    _target = myScore;
    return false;
}

bool VersusContext::Tick(float dt, int myScore) {
    if (_phase != VersusPhase::Chasing) return IsOver();
    // The score is tested before the clock, so passing the target in the very step that uses up
    // the time still wins.
    if (myScore > _target) return Settle(true);
    if (!ChaseIsTimed()) return false;

    _chaseTimeLeft = std::max(_chaseTimeLeft - dt, 0.0f);
    return _chaseTimeLeft > 0 ? false : Settle(false);
}

void VersusContext::Decide(VersusOutcome outcome) {
    if (IsOver()) return;
    _phase = VersusPhase::Decided;
    _outcome = outcome;
}

void VersusContext::OnConnectionLost() {
    if (IsOver()) return;
    // Set only after the test above, so a match that already has a result is not marked as cut
    // off.
    _connectionLost = true;
    Decide(VersusOutcome::Undecided);
}

bool VersusContext::Settle(bool won) {
    Decide(won ? VersusOutcome::Win : VersusOutcome::Loss);
    return true;
}

} // namespace tendrio::game
