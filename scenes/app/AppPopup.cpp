/*
 * Turns a bare UI element into a popup and gives it its opening and closing motions. MakeAppPopup
 * builds the scrim, the key blocker and the card, then passes the card to AddPopMotions, which
 * makes two players with AddFade and joins a scale to each. The fade acts on the whole element,
 * scrim included, while the scale touches the card alone.
 */
#include "scenes/app/AppPopup.h"

#include "framework/motion/steps/FloatSequences.h"
#include "framework/motion/steps/TransformSequences.h"
#include "game/ui/kit/Loc.h"
#include "platform/ui/KeyBlocker.h"

namespace tendrio::scenes {
namespace {

constexpr float FadeSeconds = 0.16f;
/// The app's popups stop everything, and what they cover must not show through in pieces around the card.
constexpr float ScrimAlpha = 0.96f;

void JoinScale(MotionSequencePlayer& player, Transform& target, float from, float to, float seconds,
               EaseCurveType ease) {
    auto& scale = player.Add<ScaleSequence>(MotionSequence::TimingMode::Join);
    scale.Component = player.Bind(target);
    scale.From = Vector3::Splat(from);
    scale.To = Vector3::Splat(to);
    scale.Duration = seconds;
    scale.Curve = ease;
}

} // namespace

MotionSequencePlayer& AddFade(RectTransform& element, float from, float to) {
    auto& player = element.Add<MotionSequencePlayer>();
    player.TimeScale = MotionSequencePlayer::TimeScaleMode::Unscaled;
    auto& fade = player.Add<FadeCanvasSequence>();
    // Opening and closing both fade the same element, so the second call must find the first one's
    // group; the player, by contrast, is new for each call.
    fade.Component = player.Bind(element.Owner().GetOrAddComponent<CanvasGroup>());
    fade.From = from;
    fade.To = to;
    fade.Duration = FadeSeconds;
    fade.Curve = EaseCurveType::QuadOut;
    return player;
}

void AddPopMotions(UIElement& element, Transform& body) {
    constexpr float SpringSeconds = 0.3f;
    MotionSequencePlayer& open = AddFade(element.Rt(), 0, 1);
    // The fade is over after 0.16 of the 0.3 seconds, so the overshoot of BackOut past full size
    // plays on an opaque card.
    JoinScale(open, body, 0.82f, 1, SpringSeconds, EaseCurveType::BackOut);
    MotionSequencePlayer& close = AddFade(element.Rt(), 1, 0);
    // Shrinking lasts exactly as long as the fade, so no part of it runs on an invisible card.
    JoinScale(close, body, 1, 0.92f, FadeSeconds, EaseCurveType::QuadIn);
    element.Transitions = {.Open = {open}, .Close = {close}};
}

RectTransform& MakeAppPopup(UIElement& popup, float height) {
    RectTransform& root = popup.Rt().Stretch();
    AddScrim(root, "Scrim", theme::Scrim.WithAlpha(ScrimAlpha));
    root.Add<KeyBlocker>();
    RectTransform& card = AddPopupCard(root, "Card", height).Rt();
    AddPopMotions(popup, card);
    return card;
}

app::DynamicContentLabel& AddDynamicText(RectTransform& parent, std::string name, const Box& box, const Words& words,
                                         const Type& type) {
    return AddText(parent, std::move(name), box, words, type).Rt().Add<app::DynamicContentLabel>();
}

LocalizedString TableEntry(std::string key) {
    return {std::string(game::Loc::Table), std::move(key)};
}

} // namespace tendrio::scenes
