/*
 * Places, fades and fills the rival plate from values that its driver supplies. Position, size and
 * colours are set on each visible call, whereas the texts are rewritten only when one of their
 * values differs from what was last written.
 */
#include "game/ui/competition/boards/RivalPillView.h"

#include "game/ui/kit/Theme.h"
#include "game/ui/kit/UiKit.h"
#include "platform/base/Format.h"
#include "platform/base/Strings.h"

namespace tendrio::game {
namespace {

constexpr Color KickerInk = Color::Rgb(0xbed1ff, 0.72f);
constexpr Color ScoreInk = Color::Rgb(0xffe56b);
/// As dense as the world's own plate under it.
constexpr float BackingAlpha = 0.9f;
constexpr std::size_t LongestName = 16;

std::string Shortened(std::string_view name) {
    // A name of 16 characters stays whole; one of 17 becomes its first 15 and an ellipsis, so 16
    // again.
    if (CharacterCount(name) <= LongestName) return std::string(name);
    return std::string(Substring(name, 0, LongestName - 1)) + "…";
}

} // namespace

void RivalPillView::SetRivalPill(bool visible, float alpha, std::string_view name, int score, float pillX, float pillY,
                                 float pillW, float pillH, bool isSelf, int gap) {
    widgets.rivalPill->SetActive(visible);
    // Hiding leaves the texts and their record alone, so a plate that returns with the same values
    // formats nothing.
    if (!visible) return;

    // The sign of y turns because the given place counts downward.
    widgets.rivalPill->SetAnchoredPosition(Vector2{pillX, -pillY} * UiKit::K);
    widgets.rivalPill->SetSizeDelta(Vector2{pillW, pillH} * UiKit::K);
    alpha = Clamp01(alpha);
    widgets.rivalKicker->SetColor(KickerInk.Faded(alpha));
    widgets.rivalName->SetColor((isSelf ? theme::Cyan : theme::Ink).Faded(alpha));
    widgets.rivalDistance->SetColor(ScoreInk.Faded(alpha));
    // The plate keeps its own tint and only its opacity follows: an alpha of 0.5 gives 0.45.
    if (widgets.backing) widgets.backing->SetColor(widgets.backing->GetColor().WithAlpha(BackingAlpha * alpha));
    Write(name, score, isSelf, gap);
}

void RivalPillView::Write(std::string_view name, int score, bool isSelf, int gap) {
    if (_shown && _shown->name == name && _shown->score == score && _shown->isSelf == isSelf && _shown->gap == gap)
        return;
    const std::string_view kicker = isSelf ? "YOUR BEST" : "NEXT TO BEAT";
    // A gap of 250 adds "+250" after the kicker; zero or less leaves the kicker alone.
    widgets.rivalKicker->SetText(Format(gap > 0 ? "{0}   +{1:n0}" : "{0}", kicker, gap));
    widgets.rivalName->SetText(ToUpper(Shortened(name)));
    widgets.rivalDistance->SetText(FormatValue(score, "n0"));
    _shown = {std::string(name), score, isSelf, gap};
}

} // namespace tendrio::game
