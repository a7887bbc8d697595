/*
 * Keeps the score as separate sums and puts them together in `UpdateRunScore`. The other methods
 * mostly add to those sums, so what they pay reaches `score` only at the next update. The star
 * mode budget limits how fast the total may grow while star mode runs.
 */
#include "game/core/sim/Scoring.h"

#include <algorithm>
#include <cmath>

#include "game/core/config/GameConfig.h"
#include "platform/base/Math.h"

namespace tendrio::game {

void Scoring::UpdateRunScore() {
    const float depthScore = (_run.player.y - _run.player.startY) * (1 / WorldUnitsPerScore);
    // The deepest point counts, so swinging back up costs nothing.
    _run.distanceScore = std::max(_run.distanceScore, depthScore);
    if (_run.DistanceRace()) {
        _run.score = _run.distanceScore;
        return;
    }

    // Bomb stars are also in `starsCollected`, but were paid through `_bombStarPay`; without the
    // subtraction they would pay twice.
    const auto plainStars = static_cast<float>(_run.starsCollected - _bombStarsCollected);
    const float earned = _run.bonusScore + _bombStarPay + _run.distanceScore + StarScore() * plainStars;
    if (_run.starMode && _run.Config().starMode.scoreCap >= 0) HoldToStarModeBudget(earned);
    _run.score = std::max(0.0f, earned - _budget.rebate - _run.scorePenalty);
}

void Scoring::AddCombo() {
    constexpr int FirstPayingCombo = 2;

    _run.bestCombo = std::max(_run.bestCombo, ++_run.combo);
    // The first step pays nothing, the second 2 points, the third 3, up to the cap.
    if (_run.combo >= FirstPayingCombo) _run.bonusScore += static_cast<float>(CountedCombo());
    _run.Emit(SimEventKind::ComboStep, _run.player, {.value = _run.combo});
}

float Scoring::ComboMultiplier() const {
    constexpr float GainPerCombo = 0.05f;
    return 1 + GainPerCombo * static_cast<float>(CountedCombo());
}

float Scoring::AwardBonus(int points) {
    // With a counted combo of 4 the multiplier is 1.2, so 10 points become 12.
    const float bonus = std::rint(static_cast<float>(points) * ComboMultiplier());
    _run.bonusScore += std::max(0.0f, bonus);
    return bonus;
}

void Scoring::AwardSmash(SimEventKind kind, const IHazard& hazard, int points) {
    _run.Emit(kind, hazard.Center(), {.amount = AwardBonus(points)});
}

void Scoring::CheckNearMisses() {
    constexpr int NearMissPoints = 10;

    for (const auto& hazard : _run.hazards) {
        if (!hazard->TryNearMiss(_run.player)) continue;
        _run.Emit(SimEventKind::NearMiss, _run.player, {.amount = AwardBonus(NearMissPoints)});
    }
}

void Scoring::PayForStar() {
    ++_run.starsCollected;
    // Only the combo's surplus goes here, because `UpdateRunScore` already pays the plain value of
    // each star.
    _run.bonusScore += std::max(0.0f, std::rint(StarScore() * (ComboMultiplier() - 1)));
}

void Scoring::PayForBombStar(float points) {
    ++_run.starsCollected;
    ++_bombStarsCollected;
    _bombStarPay += points;
}

void Scoring::OpenStarModeBudget() {
    // The rebate is not reset, so points withheld in an earlier star mode stay withheld.
    _budget.base = _run.score;
    _budget.points = _run.Config().starMode.scoreCap;
}

void Scoring::ExtendStarModeBudget() {
    _budget.points += _run.Config().starMode.scoreCap;
}

int Scoring::CountedCombo() const {
    return std::min(_run.combo, _run.Config().scoring.comboCap);
}

float Scoring::StarScore() const {
    return static_cast<float>(_run.Config().scoring.starScore);
}

void Scoring::HoldToStarModeBudget(float earned) {
    const float progress = Clamp01(1 - _run.starModeRemaining / _run.starModeTotal);
    const float allowed = _budget.base + progress * _budget.points;
    // The rebate never shrinks. With base 200, 100 points and half the time gone, 250 is allowed;
    // earning 300 withholds 50.
    _budget.rebate = std::max(_budget.rebate, earned - allowed);
}

} // namespace tendrio::game
