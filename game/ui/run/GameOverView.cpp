/*
 * Fills the game over card and counts its figures up. Populate stores the targets and the reason,
 * writes the fixed parts, then either shows the final figures at once or starts the animation from
 * zero. The stored reason lets the title be rewritten when the language changes, and the stored
 * targets let each step of the count work out its share.
 */
#include "game/ui/run/GameOverView.h"

#include "game/ui/kit/Loc.h"
#include "game/ui/kit/Ramp.h"
#include "game/ui/kit/Scaling.h"
#include "game/ui/kit/Theme.h"
#include "platform/async/Waits.h"

namespace tendrio::game {
namespace {

using enum EaseType;

struct Ending {
    const char* titleKey;
    Color color;
};

// A reason that is not recognised counts as a fall, so a new kind of ending needs a branch here to
// get its own title and colour.
Ending EndingOf(std::string_view reason) {
    if (reason == "timeout") return {"timeranout", Color::Rgb(0xffe56b)};
    if (reason == "meteor") return {"meteorimpact", Color::Rgb(0xff684f)};
    return {"intothevoid", theme::Pink};
}

} // namespace

void GameOverView::OnCreate() {
    _widgets.retryBtn->OnClick.Subscribe(*this, [this] { OnRetry.Raise(); });
    _widgets.ranksBtn->OnClick.Subscribe(*this, [this] { OnOpenLeaderboard.Raise(_mode); });
    _widgets.menuBtn->OnClick.Subscribe(*this, [this] { OnMainMenu.Raise(); });
    Loc::LocaleChanged().Subscribe(*this, &GameOverView::ApplyStrings);
}

void GameOverView::Populate(GameMode mode, int score, int distance, int stars, int best, bool isNewBest,
                            std::string_view reason, bool animate) {
    _mode = mode;
    _reason = reason;
    _targetScore = score;
    _targetDistance = distance;
    _targetStars = stars;
    // Has to follow the assignment of the reason, which it reads to choose the title.
    ApplyStrings();
    _widgets.title->SetColor(EndingOf(reason).color);
    _widgets.best->SetText(std::to_string(best));
    _widgets.newBest->SetActive(isNewBest);

    // Cancels a count still running from an earlier call before the figures are reset; otherwise
    // its next step would write over them.
    const CancellationToken token = _animation.Restart(DestroyToken());
    ShowFigures(animate ? 0 : 1);
    ScaleHeadlines(animate ? 0 : 1);
    if (animate) AnimateGameOver(token);
}

void GameOverView::ApplyStrings() {
    _widgets.title->SetText(Loc::Get(EndingOf(_reason).titleKey));
}

// A share of 0.25 shows a score of 1200 as 300. The product is taken in double because a float
// cannot hold every int: at a share of 1, a score of 16777217 would end as 16777216.
void GameOverView::ShowFigures(float share) {
    const auto partOf = [share](int target) { return RoundToInt(static_cast<double>(share) * target); };
    _widgets.score->SetText(std::to_string(partOf(_targetScore)));
    _widgets.distance->SetText(Format("{0:n0} m", partOf(_targetDistance)));
    _widgets.stars->SetText(std::to_string(partOf(_targetStars)));
}

// The badge is scaled whether or not it is active; Populate alone decides if it is seen.
void GameOverView::ScaleHeadlines(float scale) {
    _widgets.title->Rt().SetLocalScale(scale);
    _widgets.score->Rt().SetLocalScale(scale);
    _widgets.newBest->SetLocalScale(scale);
}

// The title grows from the start, the score from 0.15 s. The count is awaited, so the badge
// springs up only once the figures are final, at about 0.95 s.
Task<> GameOverView::AnimateGameOver(CancellationToken token) {
    constexpr float CountUpSeconds = 0.8f;
    Scaling::To(_widgets.title->Rt(), 1, 0.4f, EaseOutBack, token);
    co_await Delay(0.15f, token);

    Scaling::To(_widgets.score->Rt(), 1, 0.5f, EaseOutBack, token);
    co_await Ramp(CountUpSeconds, EaseOutQuad, std::bind_front(&GameOverView::ShowFigures, this), token,
                  /*unscaled=*/false);
    Scaling::To(*_widgets.newBest, 1, 0.6f, EaseOutElastic, token);
}

} // namespace tendrio::game
