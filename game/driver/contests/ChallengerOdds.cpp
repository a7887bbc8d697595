/*
 * Does the arithmetic of a challenger duel on scores and random draws, and keeps no state between
 * calls. A stored run is the one thing changed in place, when it is cut to end early.
 */
#include "game/driver/contests/ChallengerOdds.h"

#include <algorithm>

#include "platform/base/Math.h"
#include "platform/base/Random.h"

namespace tendrio::game::ChallengerOdds {

int ChallengerBotTarget(int myBest) {
    constexpr int LeastBest = 300;
    // A best below 300 counts as 300, so a new player meets a target of about 345 to 405.
    return RoundToInt(Random::Range(1.15f, 1.35f) * static_cast<float>(std::max(LeastBest, myBest)));
}

int ChallengerEndScore(const ChallengerConfig& config, int target) {
    if (target <= 0 || Random::Value() >= config.earlyExitChance) return target;
    // The bounds are sorted first, so the two config values may stand in either order.
    const auto [least, most] = std::minmax(config.earlyExitMin, config.earlyExitMax);
    return Clamp(RoundToInt(Random::Range(least, most) * static_cast<float>(target)), 1, target);
}

bool CutShort(GhostRun& run, int score) {
    if (score >= run.score) return false;
    const auto last = std::ranges::find_if(run.samples, [&](const GhostSample& each) { return each.score >= score; });
    // The cut sample's index must reach MinSamples, so a run that is cut keeps at least MinSamples
    // + 1 samples.
    if (last == run.samples.end() || last - run.samples.begin() < GhostRun::MinSamples) return false;
    last->alive = false;
    // Samples may jump past `score`, so the run takes the score of the sample it now ends on.
    run.score = last->score;
    run.samples.erase(last + 1, run.samples.end());
    return true;
}

int OpponentScoreToShow(bool won, int myScore, int theirLive, int theirFinal) {
    if (won) return theirFinal;
    // A score of 1000 gives a margin of 60, 100 gives 6 raised to 12, and 5000 gives 300 held to
    // 140.
    const int margin = Clamp(RoundToInt(0.06f * static_cast<float>(myScore)), 12, 140);
    const int shown = std::max(theirLive, SaturatingAdd(myScore, margin));
    return theirFinal > 0 ? std::min(shown, theirFinal) : shown;
}

} // namespace tendrio::game::ChallengerOdds
