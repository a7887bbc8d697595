#pragma once

#include "game/core/sim/RunState.h"

namespace tendrio::game {

/// The score of a run: depth, stars and bonuses, less penalties and less what star mode earned beyond its budget.
class Scoring {
public:
    explicit Scoring(RunState& run) : _run(run) {}

    void UpdateRunScore();

    /// For an earned grab of an anchor not held before.
    void AddCombo();
    float ComboMultiplier() const;

    /// Books `points` times the combo multiplier, rounded to a whole number, and returns that.
    float AwardBonus(int points);
    /// Books a destroyed hazard and reports it as `kind`.
    void AwardSmash(SimEventKind kind, const IHazard& hazard, int points);
    void CheckNearMisses();

    void PayForStar();
    /// A thrown star pays its share of the bomb instead of the star score, and no combo bonus.
    void PayForBombStar(float points);
    float BombStarPay() const { return _bombStarPay; }
    int BombStarsCollected() const { return _bombStarsCollected; }

    /// Star mode may add one `scoreCap` for each bottle set or extension, released evenly over its length.
    void OpenStarModeBudget();
    void ExtendStarModeBudget();

private:
    struct StarModeBudget {
        float base = 0; ///< The score at ignition.
        float points = 0;
        float rebate = 0; ///< All that was ever taken back; it outlasts the mode.
    };

    int CountedCombo() const;
    float StarScore() const;
    void HoldToStarModeBudget(float earned);

    RunState& _run;
    StarModeBudget _budget;
    float _bombStarPay = 0;
    int _bombStarsCollected = 0;
};

} // namespace tendrio::game
