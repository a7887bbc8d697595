/*
 * Shows the verdict of a finished run, with a name and a score for each side and a button to go
 * on. Build takes each widget from the scene by its child name, or makes it when the scene has
 * none, so a designed card and a bare one fill the same handles. Populate stores the outcome and
 * writes names and scores; ApplyLocalization turns the stored outcome into words and colours, so
 * it can run again without the caller's data.
 */
#include "game/ui/competition/challenger/ChallengerResultView.h"

#include "game/ui/competition/challenger/ChallengerParts.h"
#include "game/ui/kit/Loc.h"
#include "game/ui/kit/Theme.h"

namespace tendrio::game {
namespace {

using namespace ChallengerParts;

constexpr float TitleTop = 96, TitleSize = 42;
constexpr float SubtitleTop = 158, SubtitleSize = 17;
// Rows are 1.6 times their letter size: a name fills 236 to 264.8, its score starts at 236 + 30 =
// 266 and ends at 314, just above the rival's name at 316.
constexpr float MyLabelTop = 236, TheirLabelTop = 316, NameSize = 18;
constexpr float ScoreSize = 30, ScoreGap = 30;
constexpr float ButtonTop = 424, ButtonW = 236, ButtonH = 74, ButtonFontSize = 22;
constexpr float RowInset = 40;

// Null when the scene's child of that name carries no Label.
Label* Row(RectTransform& card, const std::string& name, float top, const Lettering& lettering) {
    const auto build = [&](const std::string& rowName) -> RectTransform& {
        return AddRow(card, rowName, "", lettering, top, lettering.size * 1.6f, RowInset).Rt();
    };
    return AdoptOrBuild(card, name, build).GetComponent<Label>();
}

} // namespace

void ChallengerResultView::Populate(bool won, std::string_view myName, int myScore, std::string_view opponentName,
                                    int theirScore) {
    EditorBuild();
    _won = won;
    SetTextOf(_myName, Headline(myName, "YOU"));
    SetTextOf(_myScore, FormatValue(myScore, "n0"));
    SetTextOf(_theirName, Headline(opponentName, "RIVAL"));
    SetTextOf(_theirScore, FormatValue(theirScore, "n0"));
    SetShown(ChildComponent<RectTransform>(this, "Won"), won);
    SetShown(ChildComponent<RectTransform>(this, "Lost"), !won);
    // After _won is set, because the title's text and colour are chosen from it.
    ApplyLocalization();
}

void ChallengerResultView::Build() {
    constexpr Lettering Name{NameSize, theme::Dim, FontWeight::SemiBold};
    constexpr Lettering Score{ScoreSize, theme::Ink};
    FillRoot();
    _title = Row(Rt(), "Title", TitleTop, {TitleSize, theme::Ink});
    _subtitle = Row(Rt(), "Subtitle", SubtitleTop, {SubtitleSize, theme::Dim, FontWeight::SemiBold});
    _myName = Row(Rt(), "MyName", MyLabelTop, Name);
    _myScore = Row(Rt(), "MyScore", MyLabelTop + ScoreGap, Score);
    _theirName = Row(Rt(), "TheirName", TheirLabelTop, Name);
    _theirScore = Row(Rt(), "TheirScore", TheirLabelTop + ScoreGap, Score);

    RectTransform& button = AdoptOrBuild(Rt(), "ContinueButton", [this](const std::string& name) -> RectTransform& {
        return AddGoldButton(Rt(), name, ButtonTop, {ButtonW, ButtonH}, ButtonFontSize);
    });
    _continueLabel = CaptionOn(button, ButtonFontSize);
    ButtonOn(button).OnClick.Subscribe(*this, [this] { OnContinue.Raise(); });
    SetFont(OwnFont());
}

void ChallengerResultView::ApplyLocalization() {
    // A row adopted without a Label leaves its handle empty, and there is then no verdict to
    // write.
    if (!_title || !_subtitle) return;
    _title->SetText(_won ? Loc::GetOr("victory", "VICTORY") : Loc::GetOr("defeat", "DEFEAT"));
    _title->SetColor(_won ? theme::Gold : theme::Pink);
    _subtitle->SetText(_won ? Loc::GetOr("yououtclimbed", "You out-climbed them.")
                            : Loc::GetOr("theybeatyourscore", "They beat your score."));
    _continueLabel->SetText(Loc::GetOr("continue", "CONTINUE"));
}

} // namespace tendrio::game
