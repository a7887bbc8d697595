/*
 * Draws the offer: a video preview, a gem counter, an unlock button with the price, and a close
 * button. Build adopts or makes the widgets, Populate sets price and balance, and presses go out
 * as events that leave the balance alone. ShowBalance carries a new balance to the counter,
 * whether from Populate, from the landing callback or from the end of a spend. A running spend
 * keeps its final balance in _balanceAfterSpend, so that stopping it early, by a new spend or by
 * hiding the card, still shows the final number.
 */
#include "game/ui/competition/challenger/ChallengerUnlockView.h"

#include <algorithm>

#include "game/ui/competition/challenger/ChallengerParts.h"
#include "game/ui/kit/Theme.h"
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

// Comes without a sprite, which ShowGem fills in later. It takes no raycasts, so a press on the
// gem reaches the button beneath it.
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
    // Only here: a spend that runs the counter down leaves the price as it was shown.
    _priceTag.Show(gemBalance >= gemPrice);
}

void ChallengerUnlockView::SetPreviewClip(std::shared_ptr<VideoClip> clip) {
    constexpr int LeastPixels = 2;
    EditorBuild();
    // The driver's clip wins, then the one from the settings; with neither, the picture is hidden
    // and a player left from an earlier call loses its clip.
    if (!clip) clip = _settings.previewClip;
    if (_preview) _preview->SetEnabled(clip != nullptr);
    if (!clip) {
        if (_video) _video->SetClip(nullptr);
        return;
    }

    // The video is drawn into a texture of its own size. A clip that reports 0 by 0 gets 2 by 2.
    const auto picture = Texture::Create(std::max(LeastPixels, clip->Width()), std::max(LeastPixels, clip->Height()));
    if (_preview) _preview->SetTexture(picture);
    _video = Owner().GetOrAddComponent<VideoPlayer>();
    _video->SetLooping(true);
    _video->SetTarget(picture);
    _video->SetClip(std::move(clip));
    // On a hidden card the clip waits for OnEnable to start it.
    if (IsActiveAndEnabled()) _video->Play();
}

void ChallengerUnlockView::ShakeGems() {
    EditorBuild();
    _shaker.Play(*_gemCounter, 0.3f, 7, 9);
}

void ChallengerUnlockView::PlaySpend(std::int64_t gemsBefore, int cost) {
    EditorBuild();
    // Settles an earlier spend first, because RunSpend overwrites _balanceAfterSpend.
    EndSpend();
    const auto land = [this](std::int64_t balance) {
        ShowBalance(balance);
        OnGemLanded.Raise();
    };
    RunSpend({.card = Rt(),
              .counter = _gemCounter,
              .button = _unlockBtn,
              .gem = _settings.gemSprite,
              .pace = _settings.pace,
              .before = gemsBefore,
              .cost = cost,
              .onLanded = land},
             _spending.Restart(DestroyToken()));
}

void ChallengerUnlockView::Build() {
    FillRoot();
    BuildPreview();
    BuildCounter();
    BuildButtons();
    SetFont(OwnFont());
    // Last, since it writes to _unlockLabel without a check.
    ApplyLocalization();
}

void ChallengerUnlockView::BuildPreview() {
    RectTransform& frame = AdoptOrBuild(Rt(), "Preview", [this](const std::string& name) -> RectTransform& {
        RectTransform& plate = AddPlate(Rt(), name, Color::Rgb(0x12111c));
        plate.AddChild("Video").Stretch(Padding::All(4)).Add<RawImage>();
        return plate.Place(anchor::Top, {0, -PreviewTop}, {PreviewW, PreviewH});
    });
    _preview = ChildComponent<RawImage>(&frame, "Video");
    // A scene may name its picture otherwise, so the first RawImage under the frame serves, even
    // an inactive one.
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
    _gemCount = FirstLabelOf(_gemCounter.Get());
    ShowGem(ChildComponent<Image>(_gemCounter.Get(), "Icon"));
}

void ChallengerUnlockView::BuildButtons() {
    _unlockBtn = AdoptOrBuild(Rt(), "UnlockButton", [this](const std::string& name) -> RectTransform& {
        RectTransform& button = AddGoldButton(Rt(), name, ButtonTop, {ButtonW, ButtonH}, ButtonFontSize);
        // Moves the caption 0.6 * 34 = 20.4 units left to make room for the gem on its right.
        FirstLabelOf(&button)->Rt().SetAnchoredPosition({-0.6f * ButtonIcon, 0});
        AddGem(button, "GemIcon")
            .Place(anchor::Center, {ButtonIcon / 2, 0}, {ButtonIcon, ButtonIcon})
            .SetPivot(anchor::Left);
        return button;
    });
    _unlockLabel = CaptionOn(*_unlockBtn, ButtonFontSize);
    auto* coin = ChildComponent<Image>(_unlockBtn.Get(), "GemIcon");
    ShowGem(coin);
    // Looked up after ShowGem, so an icon at this path keeps what the scene gave it and is only
    // handed to the price tag.
    if (!coin) coin = ChildComponent<Image>(_unlockBtn.Get(), "Content/Icon");
    _priceTag = PriceTag(_unlockLabel.Get(), coin, ButtonOn(*_unlockBtn).TargetGraphic());
    ButtonOn(*_unlockBtn).OnClick.Subscribe(*this, [this] { OnUnlock.Raise(); });

    RectTransform& close = AdoptOrBuild(Rt(), "CloseButton", [this](const std::string& name) -> RectTransform& {
        return AddCloseButton(Rt(), name, {EdgeInset, CounterTop}, Shade);
    });
    ButtonOn(close).OnClick.Subscribe(*this, [this] { OnClose.Raise(); });
}

// A sprite set in the scene stays. With none there and none in the settings, the image is turned
// off.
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

Task<> ChallengerUnlockView::RunSpend(GemSpend spend, CancellationToken token) {
    // Noted before the flight, so EndSpend can show it at whatever point the flight stops. Without
    // a gem sprite the flight is skipped and the final balance shows at once.
    _balanceAfterSpend = spend.After();
    if (spend.gem) co_await PlayGemSpend(spend, token);
    EndSpend();
}

void ChallengerUnlockView::EndSpend() {
    _spending.Cancel();
    // The exchange empties the value before it is shown, so a second call, such as OnDisable after
    // a finished spend, changes nothing.
    if (const auto after = std::exchange(_balanceAfterSpend, std::nullopt)) ShowBalance(*after);
}

} // namespace tendrio::game
