/*
 * Runs the lobby as a small state machine. Each public setter goes through Enter, which stores the
 * stage, rewrites the texts and sets the state of the find button; the setter also fills its plate
 * or starts its effect. OnFrame works in the searching stage alone, where it adds dots to the
 * title and makes the rival's name flicker. Entrance, slam and tick share one cancellation source:
 * BeginEffect brings plates, badge and button to rest before the next effect moves them, so a new
 * call can cut an effect short without leaving them half way.
 */
#include "game/ui/competition/challenger/ChallengerView.h"

#include <algorithm>
#include <cmath>

#include "game/ui/competition/challenger/ChallengerParts.h"
#include "game/ui/kit/Loc.h"
#include "game/ui/kit/Theme.h"
#include "kit/tween/UITween.h"
#include "platform/async/Waits.h"

namespace tendrio::game {
namespace {

using namespace ChallengerParts;

constexpr float EdgeInset = 24;
constexpr float EyebrowTop = 96, EyebrowSize = 15;
constexpr float TitleTop = 132, TitleSize = 26;
constexpr float PlateW = 330, PlateH = 104, MyPlateTop = 226, TheirPlateTop = 442;
constexpr float NameSize = 26, BestSize = 15;
// The badge is centred on 386, the middle of the gap between the plates: the upper one ends at 226
// + 104 = 330 and the lower one starts at 442.
constexpr float VsTop = 386, VsSize = 64, VsRing = 150;
constexpr float ButtonTop = 626, ButtonW = 300, ButtonH = 92, ButtonFontSize = 27;
constexpr float PlateFlyIn = 520;
constexpr float DotsInterval = 0.32f;
constexpr std::string_view SearchingGlyph = "• • •";

void AddScrim(RectTransform& panel) {
    constexpr Vector2 BeyondAnyScreen{6000, 6000};
    RectTransform& scrim = panel.AddChild("Scrim").Place(anchor::Center, {}, BeyondAnyScreen);
    scrim.Add<Image>(Color{0.02f, 0.02f, 0.07f, 0.82f});
    // First among the siblings, so it is drawn behind the rest of the panel.
    scrim.Owner().SetAsFirstSibling();
}

// Null when the scene's child has no Label, which is why BuildHeadings checks before it styles.
Label* HeadingRow(RectTransform& panel, const std::string& name, float top, const Lettering& lettering) {
    const auto build = [&](const std::string& rowName) -> RectTransform& {
        return AddRow(panel, rowName, "", lettering, top, lettering.size * 1.7f, 18).Rt();
    };
    return AdoptOrBuild(panel, name, build).GetComponent<Label>();
}

/// `side` is the edge that carries the accent.
RectTransform& PlayerPlate(RectTransform& panel, const std::string& name, float top, Vector2 side, Color accent,
                           std::string_view player) {
    return AdoptOrBuild(panel, name, [&](const std::string& plateName) -> RectTransform& {
        RectTransform& plate = AddPlate(panel, plateName, Color::White().WithAlpha(0.06f));
        // The anchors span the plate's height, so -18 means 18 less than the plate: 104 - 18 = 86
        // units.
        plate.AddChild("Accent").Place(side, {}, {6, -18}).SetAnchors({side.x, 0}, {side.x, 1}).Add<Image>(accent);
        AddRow(plate, "Name", player, {NameSize, theme::Ink}, 20, 39, 20);
        AddRow(plate, "Best", "Best Score: —", {BestSize, theme::Dim, FontWeight::SemiBold}, 59, 24, 20);
        return plate.Place(anchor::Top, {0, -top}, {PlateW, PlateH});
    });
}

std::string BestLine(int score) {
    // Zero or less counts as no score yet and shows a dash, not a 0.
    if (score <= 0) return Loc::GetOr("bestscorenone", "Best Score: —");
    return WithNumber("bestscoren", "Best Score: {0}", score);
}

} // namespace

void ChallengerView::SetIdle(std::string_view myName, int myBest) {
    Enter(Stage::Idle);
    _mine.Show(Headline(myName, "YOU"), myBest);
    _theirs.Show("—", 0);
    PlayEntrance();
}

void ChallengerView::SetSearching() {
    // Reset before Enter, which already writes the title with _dots.
    _dots = 0;
    _dotsTimer = 0;
    _flickerTimer = 0;
    Enter(Stage::Searching);
    SetTextOf(_theirs.name, SearchingGlyph);
}

void ChallengerView::SetOpponent(std::string_view theirName, int theirBest) {
    Enter(Stage::Found);
    _theirs.Show(Headline(theirName, "RIVAL"), theirBest);
    SetAlphaOf(_theirs.name, 1);
    PlaySlam();
}

void ChallengerView::SetCountdown(int seconds) {
    // Stored before Enter, because FindText puts it on the button. A negative count shows as 0.
    _count = std::max(0, seconds);
    Enter(Stage::Countdown);
    PlayTick();
}

// `rest` is read while the plate stands where the scene or PlayerPlate put it, before an effect
// moves it; the entrance flies to it and EndEffect returns to it.
ChallengerView::Plate::Plate(RectTransform& element)
    : root(element),
      name(ChildComponent<Label>(&element, "Name")),
      best(ChildComponent<Label>(&element, "Best")),
      rest(element.AnchoredPosition()) {}

void ChallengerView::Plate::Show(std::string_view player, int bestScore) const {
    SetTextOf(name, player);
    SetTextOf(best, BestLine(bestScore));
}

void ChallengerView::Build() {
    FillRoot();
    if (!Owner().Find("Scrim")) AddScrim(Rt());
    BuildHeadings();
    _mine = Plate(PlayerPlate(Rt(), "MyPlate", MyPlateTop, anchor::Left, theme::Gold, "YOU"));
    _theirs = Plate(PlayerPlate(Rt(), "TheirPlate", TheirPlateTop, anchor::Right, theme::Pink, "SEARCHING"));
    BuildBadge();
    BuildButtons();
    SetFont(OwnFont());
    ApplyLocalization();
}

void ChallengerView::BuildHeadings() {
    constexpr float EyebrowSpacing = 14;
    constexpr float SmallestTitle = 0.6f;
    _eyebrow = HeadingRow(Rt(), "Eyebrow", EyebrowTop, {EyebrowSize, theme::Gold});
    if (_eyebrow) _eyebrow->SetCharacterSpacing(EyebrowSpacing);
    _title = HeadingRow(Rt(), "Title", TitleTop, {TitleSize, theme::Ink});
    // A long title shrinks from 26 down to 0.6 * 26 = 15.6 design units. K is applied by hand, as
    // the row has already been through AdoptOrBuild.
    if (_title) _title->SetAutoSize(SmallestTitle * TitleSize * UiKit::K, TitleSize * UiKit::K);
}

void ChallengerView::BuildBadge() {
    _vsRoot = AdoptOrBuild(Rt(), "Vs", [this](const std::string& name) -> RectTransform& {
        RectTransform& badge = Rt().AddChild(name).Place(anchor::Top, {0, -VsTop}, {VsRing, VsRing});
        AddLabel(badge, "Label", "VS", {VsSize, theme::Gold});
        return badge.SetPivot(anchor::Center);
    });
    _vs = FirstLabelOf(_vsRoot.Get());
    // Comes from the scene only; a badge made here has no ring.
    _vsRing = ChildComponent<Image>(_vsRoot.Get(), "Ring");
}

void ChallengerView::BuildButtons() {
    RectTransform& find = AdoptOrBuild(Rt(), "FindButton", [this](const std::string& name) -> RectTransform& {
        return AddGoldButton(Rt(), name, ButtonTop, {ButtonW, ButtonH}, ButtonFontSize);
    });
    _findLabel = FirstLabelOf(&find);
    _findBtn = ButtonOn(find);
    _findBtn->OnClick.Subscribe(*this, [this] {
        if (_stage == Stage::Idle) OnChallenge.Raise();
    });

    RectTransform& close = AdoptOrBuild(Rt(), "CloseButton", [this](const std::string& name) -> RectTransform& {
        return AddCloseButton(Rt(), name, {EdgeInset, EdgeInset * 1.6f}, Color::White().WithAlpha(0.12f));
    });
    ButtonOn(close).OnClick.Subscribe(*this, [this] { OnBack.Raise(); });
}

void ChallengerView::Enter(Stage stage) {
    // First, since the button used below is set by Build.
    EditorBuild();
    _stage = stage;
    ApplyLocalization();
    _findBtn->SetInteractable(stage == Stage::Idle);
    // Dimmed in the search alone: in the countdown the button can't be pressed either, but it
    // carries the number.
    SetAlphaOf(_findBtn->GetComponent<Image>(), stage == Stage::Searching ? 0.5f : 1);
}

void ChallengerView::ApplyLocalization() {
    SetTextOf(_eyebrow, Loc::GetOr("challengermode", "CHALLENGER"));
    SetTextOf(_title, TitleText());
    SetTextOf(_vs, Loc::GetOr("versusshort", "VS"));
    SetTextOf(_findLabel, FindText());
}

std::string ChallengerView::TitleText() const {
    if (_stage == Stage::Idle) return Loc::GetOr("readywhenyouare", "READY TO RACE");
    if (_stage == Stage::Searching) return Loc::GetOr("findingplayer", "FINDING PLAYER") + std::string(_dots, '.');
    return Loc::GetOr("opponentfound", "OPPONENT FOUND");
}

std::string ChallengerView::FindText() const {
    if (_stage == Stage::Searching) return Loc::GetOr("finding", "FINDING");
    if (_stage == Stage::Countdown) return std::to_string(_count);
    return Loc::GetOr("find", "FIND");
}

void ChallengerView::OnFrame() {
    constexpr int MostDots = 3;
    if (_stage != Stage::Searching) return;
    _dotsTimer += Time::UnscaledDeltaTime();
    if (_dotsTimer >= DotsInterval) {
        _dotsTimer = 0;
        // Runs 0, 1, 2, 3 and back to 0, one step about every 0.32 s, so a full round takes some
        // 1.28 s.
        _dots = (_dots + 1) % (MostDots + 1);
        ApplyLocalization();
    }
    _flickerTimer += Time::UnscaledDeltaTime();
    // The sine is mapped from -1..1 to 0..1, which keeps the alpha between 0.45 and 0.8.
    SetAlphaOf(_theirs.name, Lerp(0.45f, 0.8f, std::sin(5 * _flickerTimer) * 0.5f + 0.5f));
}

// Resets plates, badge and button together, whichever effect ran, so the caller needn't know.
// Cancelling comes first, or a live tween could write over the restored values.
void ChallengerView::EndEffect() {
    _effect.Cancel();
    _mine.root->SetAnchoredPosition(_mine.rest);
    _theirs.root->SetAnchoredPosition(_theirs.rest);
    _vsRoot->SetLocalScale(1);
    SetColorOf(_vs, theme::Gold);
    _findBtn->Rt().SetLocalScale(1);
}

CancellationToken ChallengerView::BeginEffect() {
    EndEffect();
    return _effect.Restart(DestroyToken());
}

Task<> ChallengerView::PlayEntrance() {
    constexpr Vector2 Aside{PlateFlyIn * UiKit::K, 0};
    constexpr float SlideSeconds = 0.36f;
    const CancellationToken token = BeginEffect();
    // The starting poses are set after BeginEffect, which has just put these widgets at rest.
    _vsRoot->SetLocalScale(0);
    SetAlphaOf(_vsRing, 0);
    _mine.root->SetAnchoredPosition(_mine.rest - Aside);
    _theirs.root->SetAnchoredPosition(_theirs.rest + Aside);

    // Not awaited, so the plates slide together, theirs 0.07 s behind. The badge pops up when
    // theirs arrives, at about 0.07 + 0.36 = 0.43 s.
    UITween::DOAnchorPos(_mine.root, _mine.rest, SlideSeconds, EaseType::EaseOutBack, token);
    co_await DelayRealtime(0.07f, token);
    co_await UITween::DOAnchorPos(_theirs.root, _theirs.rest, SlideSeconds, EaseType::EaseOutBack, token);
    co_await UITween::DOScale(_vsRoot, Vector3::One(), 0.24f, EaseType::EaseOutBack, token);
}

void ChallengerView::PlaySlam() {
    // The three tweens below run at once under one token. Scale and colour end at the values that
    // EndEffect sets, so a slam cut short and a finished one leave the badge alike.
    const CancellationToken token = BeginEffect();
    UITween::DOShakePosition(_theirs.root, 0.22f, 10, 12, token);
    _vsRoot->SetLocalScale(1.55f);
    UITween::DOScale(_vsRoot, Vector3::One(), 0.3f, EaseType::EaseOutBack, token);
    SetColorOf(_vs, Color::White());
    UITween::DOColor(_vs, theme::Gold, 0.34f, EaseType::EaseOutQuad, token);
}

void ChallengerView::PlayTick() {
    const CancellationToken token = BeginEffect();
    // A tick that comes within 0.26 s cuts the last one short and starts again from the large
    // size.
    _findBtn->Rt().SetLocalScale(1.22f);
    UITween::DOScale(_findBtn->Rt(), Vector3::One(), 0.26f, EaseType::EaseOutBack, token);
}

} // namespace tendrio::game
