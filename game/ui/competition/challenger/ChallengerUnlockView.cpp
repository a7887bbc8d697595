#include "game/ui/competition/challenger/ChallengerUnlockView.h"

#include <algorithm>

#include "game/ui/competition/challenger/ChallengerParts.h"
#include "game/ui/kit/Theme.h"
#include "kit/tween/UITween.h"
#include "platform/async/Waits.h"
#include "platform/base/Format.h"
#include "platform/graphics/Texture.h"
#include "platform/video/VideoPlayer.h"

namespace tendrio::game {
namespace {

using namespace ChallengerParts;

constexpr float EdgeInset = 22;
constexpr float CounterTop = 26, CounterW = 132, CounterH = 46, CounterFontSize = 20, CounterIcon = 28;
constexpr float PreviewTop = 96, PreviewW = 372, PreviewH = 372;
constexpr float ButtonTop = 500, ButtonW = 300, ButtonH = 88, ButtonFontSize = 26, ButtonIcon = 34;
constexpr Color Shade = Color::Black().WithAlpha(0.35f);

RectTransform& AddGem(RectTransform& parent, std::string name) {
    Image& gem = parent.AddChild(std::move(name)).Add<Image>();
    gem.SetPreserveAspect(true);
    gem.SetRaycastTarget(false);
    return gem.Rt();
}

} // namespace

void ChallengerUnlockView::Populate(int gemPrice, std::int64_t gemBalance) {
    EditorBuild();
    _price = gemPrice;
    ShowBalance(gemBalance);
}

void ChallengerUnlockView::SetPreviewClip(std::shared_ptr<VideoClip> clip) {
    constexpr int LeastPixels = 2;
    EditorBuild();
    if (!clip) clip = _settings.previewClip;
    if (_preview) _preview->SetEnabled(clip != nullptr);
    if (!clip) {
        if (_video) _video->SetClip(nullptr);
        return;
    }

    const auto picture = Texture::Create(std::max(LeastPixels, clip->Width()), std::max(LeastPixels, clip->Height()));
    if (_preview) _preview->SetTexture(picture);
    _video = Owner().GetOrAddComponent<VideoPlayer>();
    _video->SetLooping(true);
    _video->SetTarget(picture);
    _video->SetClip(std::move(clip));
    if (IsActiveAndEnabled()) _video->Play();
}

void ChallengerUnlockView::ShakeGems() {
    EditorBuild();
    // A shake ends where it began, so one that interrupts another must begin at rest.
    _gemCounter->SetAnchoredPosition(_counterRest);
    UITween::DOShakePosition(_gemCounter, 0.3f, 7, 9, _shaking.Restart());
}

void ChallengerUnlockView::PlaySpend(std::int64_t gemsBefore, int cost) {
    EditorBuild();
    EndSpend();
    _spend = Spend{.after = std::max<std::int64_t>(0, gemsBefore - cost)};
    if (_settings.gemSprite) {
        RunSpend(gemsBefore, _spending.Restart(DestroyToken()));
    } else {
        EndSpend();
    }
}

void ChallengerUnlockView::Build() {
    FillRoot();
    BuildPreview();
    BuildCounter();
    BuildButtons();
    SetFont(OwnFont());
    ApplyLocalization();
}

void ChallengerUnlockView::BuildPreview() {
    RectTransform& frame = AdoptOrBuild(Rt(), "Preview", [this](const std::string& name) -> RectTransform& {
        RectTransform& plate = AddPlate(Rt(), name, Color::Rgb(0x12111c));
        plate.AddChild("Video").Stretch(Padding::All(4)).Add<RawImage>();
        return plate.Place(anchor::Top, {0, -PreviewTop}, {PreviewW, PreviewH});
    });
    _preview = ChildComponent<RawImage>(&frame, "Video");
    if (!_preview) _preview = frame.Owner().GetComponentInChildren<RawImage>(Search::IncludeInactive);
    if (_preview) _preview->SetEnabled(false);
}

void ChallengerUnlockView::BuildCounter() {
    _gemCounter = AdoptOrBuild(Rt(), "GemCounter", [this](const std::string& name) -> RectTransform& {
        RectTransform& counter = AddPlate(Rt(), name, Shade);
        AddGem(counter, "Icon").Place(anchor::Left, {10, 0}, {CounterIcon, CounterIcon});
        Label& amount = AddLabel(counter, "Amount", "0", {CounterFontSize, theme::Ink});
        amount.SetAlignment(TextAlignment::Left);
        amount.Rt().Stretch({.left = 46, .right = 8});
        return counter.Place(anchor::TopLeft, {EdgeInset, -CounterTop}, {CounterW, CounterH});
    });
    _counterRest = _gemCounter->AnchoredPosition();
    _gemCount = FirstLabelOf(_gemCounter.Get());
    ShowGem(ChildComponent<Image>(_gemCounter.Get(), "Icon"));
}

void ChallengerUnlockView::BuildButtons() {
    _unlockBtn = AdoptOrBuild(Rt(), "UnlockButton", [this](const std::string& name) -> RectTransform& {
        RectTransform& button = AddGoldButton(Rt(), name, ButtonTop, {ButtonW, ButtonH}, ButtonFontSize);
        FirstLabelOf(&button)->Rt().SetAnchoredPosition({-0.6f * ButtonIcon, 0});
        AddGem(button, "GemIcon")
            .Place(anchor::Center, {ButtonIcon / 2, 0}, {ButtonIcon, ButtonIcon})
            .SetPivot(anchor::Left);
        return button;
    });
    _unlockLabel = CaptionOn(*_unlockBtn, ButtonFontSize);
    ShowGem(ChildComponent<Image>(_unlockBtn.Get(), "GemIcon"));
    ButtonOn(*_unlockBtn).OnClick.Subscribe(*this, [this] { OnUnlock.Raise(); });

    RectTransform& close = AdoptOrBuild(Rt(), "CloseButton", [this](const std::string& name) -> RectTransform& {
        return AddCloseButton(Rt(), name, {EdgeInset, CounterTop}, Shade);
    });
    ButtonOn(close).OnClick.Subscribe(*this, [this] { OnClose.Raise(); });
}

void ChallengerUnlockView::ShowGem(Image* icon) const {
    if (!icon || icon->GetSprite()) return;
    icon->SetSprite(_settings.gemSprite);
    icon->SetEnabled(_settings.gemSprite != nullptr);
}

void ChallengerUnlockView::ApplyLocalization() {
    _unlockLabel->SetText(WithNumber("unlockforn", "UNLOCK {0}", _price));
    SetTextOf(_gemCount, FormatValue(_balance, "n0"));
}

void ChallengerUnlockView::OnEnable() {
    if (_video && _video->Clip()) _video->Play();
}

void ChallengerUnlockView::OnDisable() {
    if (_video) _video->Stop();
    EndSpend();
}

void ChallengerUnlockView::ShowBalance(std::int64_t balance) {
    _balance = balance;
    ApplyLocalization();
}

Task<> ChallengerUnlockView::RunSpend(std::int64_t before, CancellationToken token) {
    constexpr float Linger = 0.06f;
    const int count = std::max(1, _settings.flyCount);
    const std::int64_t spent = before - _spend->after;
    for (int gem = 0; gem < count; ++gem) {
        const std::int64_t landingBalance = before - spent * (gem + 1) / count;
        Fly(MakeFlyer(), _settings.flyStagger * static_cast<float>(gem), landingBalance, token);
    }
    const float lastStart = _settings.flyStagger * static_cast<float>(count - 1);
    co_await DelayRealtime(lastStart + _settings.flyDuration + Linger, token);
    EndSpend();
}

RectTransform& ChallengerUnlockView::MakeFlyer() {
    RectTransform& flyer = AddGem(Rt(), "GemFlyer");
    flyer.Place(anchor::Center, CenterOf(*_gemCounter), Vector2::Splat(CounterIcon * UiKit::K)).SetLocalScale(0);
    ShowGem(flyer.GetComponent<Image>());
    _spend->flyers.emplace_back(flyer.Owner());
    return flyer;
}

Task<> ChallengerUnlockView::Fly(Handle<RectTransform> flyer, float delay, std::int64_t landingBalance,
                                 CancellationToken token) {
    if (delay > 0) co_await DelayRealtime(delay, token);
    UITween::DOScale(flyer, Vector3::One(), 0.12f, EaseType::EaseOutBack, token);
    co_await UITween::DOAnchorPos(flyer, CenterOf(*_unlockBtn), _settings.flyDuration, EaseType::EaseInOutQuad, token);
    SetShown(flyer, false);
    ShowBalance(landingBalance);
    OnGemLanded.Raise();
}

Vector2 ChallengerUnlockView::CenterOf(const RectTransform& child) {
    const Vector3 pivot = child.LocalPosition();
    return Vector2{pivot.x, pivot.y} + child.LocalRect().Center();
}

void ChallengerUnlockView::EndSpend() {
    if (!_spend) return;
    _spending.Cancel();
    for (const auto& flyer : _spend->flyers) {
        if (flyer) flyer->Destroy();
    }
    ShowBalance(_spend->after);
    _spend.reset();
}

} // namespace tendrio::game
