/*
 * Builds the toast once, hidden, and replays it on demand. Create lays a heart and a line side by
 * side under one canvas group, so a single alpha fades both. Play writes and fits the text, then
 * restarts the animation, whose last step hides the toast again.
 */
#include "game/ui/run/FreeReviveToast.h"

#include "game/ui/kit/Loc.h"
#include "game/ui/kit/Scaling.h"
#include "game/ui/kit/Theme.h"
#include "game/ui/kit/UiKit.h"
#include "platform/async/Waits.h"
#include "platform/graphics/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/layout/LayoutGroup.h"

namespace tendrio::game {
namespace {

using enum EaseType;

// All lengths here are in canvas units.
constexpr Vector2 Home{0, -380};
// Upward is positive, so the toast ends at -345, closer to the top edge than its start at -380.
constexpr Vector2 Drift{0, 35};

// If the sprite did not load, the image is switched off and the line appears without a heart.
void AddHeart(RectTransform& toast) {
    const auto sprite = Sprite::LoadResource("ZandovarArt/ui/ReviveIcon");
    Image& heart = toast.AddChild("HeartIcon").SetSizeDelta({56, 56}).Add<Image>(sprite);
    heart.SetPreserveAspect(true);
    heart.SetEnabled(sprite != nullptr);
}

Label& AddLine(RectTransform& toast) {
    Label& label = UiKit::Label(toast, "FreeReviveLabel", "", 42, Color::Rgb(0xffe56b), FontStyle::Bold,
                                TextAlignment::Left, FontWeight::Bold);
    // The width of 0 is a placeholder until Play fits it to the text.
    label.Rt().SetSizeDelta({0, 60});
    label.SetGlow(theme::Scrim);
    return label;
}

} // namespace

FreeReviveToast& FreeReviveToast::Create(RectTransform& parent) {
    RectTransform& toast = parent.AddChild("FreeReviveToast").Place(anchor::Top, Home, {500, 80});
    toast.SetActive(false);
    toast.Add<HorizontalLayoutGroup>(LayoutGroup::Settings{.spacing = 16, .alignment = anchor::Center});
    CanvasGroup& group = toast.Add<CanvasGroup>();
    // The toast lies over the HUD and must let touches through to what is beneath.
    group.SetBlocksRaycasts(false);
    AddHeart(toast);
    return toast.Add<FreeReviveToast>(group, AddLine(toast));
}

void FreeReviveToast::Play() {
    // Looked up on each play, so a change of language is picked up the next time.
    const std::string text = Loc::Get("freerevive");
    _label->SetText(text.empty() ? "Revive" : text);
    // No wider than its text, so that heart and line are centred together.
    _label->Rt().SetSizeDelta({_label->PreferredWidth() + 1, _label->Rt().Height()});
    // Restarting cancels the run before, so two animations never pull at the same toast; the
    // destroy token ends it along with the object.
    Animate(_animation.Restart(DestroyToken()));
}

// The calls that are not awaited run beside the next step: the fade-in with the growth, the drift
// with the pause and fade-out. Drift starts at 0.34 s and lasts 1.2 s, while the fade-out ends
// 1.35 s after that start, so the toast rests for its last 0.15 s. In all it shows for 1.69 s.
Task<> FreeReviveToast::Animate(CancellationToken token) {
    SetActive(true);
    Rt().SetAnchoredPosition(Home).SetLocalScale(0.7f);
    _group->SetAlpha(0);

    UITween::DOFade(_group, 1, 0.22f, EaseOutQuad, token);
    co_await Scaling::To(Rt(), 1.15f, 0.22f, EaseOutBack, token);
    co_await Scaling::To(Rt(), 1, 0.12f, EaseOutQuad, token);
    UITween::DOAnchorPos(Rt(), Home + Drift, 1.2f, EaseOutQuad, token);
    co_await Delay(0.9f, token);
    co_await UITween::DOFade(_group, 0, 0.45f, EaseOutQuad, token);
    SetActive(false);
}

} // namespace tendrio::game
