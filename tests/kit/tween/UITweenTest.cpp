/*
 * Checks the easing curves and the tweens that move, fade, scale, colour and shake UI elements.
 * Each fixture test starts a tween, lets the headless host run frames of an eighth of a second and
 * reads the element's value. A tween takes its first step inside the call that starts it, using
 * the current frame's time, so values have already moved before the next frame. An eighth is exact
 * in binary, which lets many checks compare for equality.
 */
#include <gtest/gtest.h>

#include "kit/tween/UITween.h"
#include "platform/async/Time.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace tendrio {
namespace {

using namespace UITween;

struct Tween : testing::Test {
    // One frame has to pass first so that the current frame has a length; with none, the first
    // step inside a call would not move anything.
    Tween() { Step(); }
    void Step(int frames = 1) { host.Step(frames, 0.125f); }

    // The host comes first because members are initialised in this order and the element below is
    // created in the scene.
    HeadlessHost host;
    CanvasGroup& group = GameObject::Create("Element").AddComponent<CanvasGroup>();
    RectTransform& rect = group.Rt();
};

TEST(Ease, MatchesKnownValues) {
    // The back and elastic curves pass 1 before they settle. A number that names no ease, such as
    // 17, is treated as linear.
    const std::tuple<EaseType, float, float> cases[] = {{EaseType::Linear, 0.3f, 0.3f},
                                                        {EaseType::EaseOutQuad, 0.5f, 0.75f},
                                                        {EaseType::EaseInOutQuad, 0.25f, 0.125f},
                                                        {EaseType::EaseInOutQuad, 0.75f, 0.875f},
                                                        {EaseType::EaseOutBack, 0.5f, 1.0876975f},
                                                        {EaseType::EaseOutElastic, 0.0f, 0.0f},
                                                        {EaseType::EaseOutElastic, 0.15f, 1.3535534f},
                                                        {EaseType::EaseOutElastic, 1.0f, 1.0f},
                                                        {static_cast<EaseType>(17), 0.4f, 0.4f}};
    for (const auto& [ease, t, value] : cases) EXPECT_FLOAT_EQ(EvaluateEase(ease, t), value) << static_cast<int>(ease);
}

TEST_F(Tween, StepsInsideTheCallAndEndsAFrameAfterItsLastStep) {
    const Task<> tween = DOScale(rect, {4, 4, 4}, 0.375f, EaseType::Linear);
    // From 1 to 4 in three steps, each adds 3 · 0.125 / 0.375 = 1. The target is reached on the
    // third, but the task ends one frame later.
    for (const float scale : {2.0f, 3.0f, 4.0f}) {
        EXPECT_FLOAT_EQ(rect.LocalScale().x, scale);
        EXPECT_FALSE(tween.IsDone());
        Step();
    }
    EXPECT_TRUE(tween.IsDone());
}

TEST_F(Tween, OvershootsAndEndsExactlyOnTheTarget) {
    Image& image = rect.Add<Image>();
    DOColor(image, Color::Rgb(0xffd75e, 0.3f), 0.3f, EaseType::EaseOutElastic);
    DOAnchorPos(rect, {100, -0.1f}, 0.25f, EaseType::EaseOutBack);
    // The first step is at half the duration, where EaseOutBack gives 1.0877, so x passes its
    // target of 100.
    EXPECT_NEAR(rect.AnchoredPosition().x, 108.77f, 0.01f);
    // Together with the first step this makes 0.5 seconds, past both durations; the end values are
    // exact and not extrapolated.
    Step(3);
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(100, -0.1f));
    EXPECT_EQ(image.GetColor(), Color::Rgb(0xffd75e, 0.3f));
}

TEST_F(Tween, WithoutADurationOrATargetItEndsAtOnce) {
    EXPECT_TRUE(DOFade(group, 0.5f, 0, EaseType::Linear).IsDone());
    EXPECT_EQ(group.Alpha(), 0.5f);
    EXPECT_TRUE(DOFade(group, 0.25f, -1, EaseType::Linear).IsDone());
    EXPECT_EQ(group.Alpha(), 0.25f);
    EXPECT_TRUE(DOFade(nullptr, 0, 1, EaseType::Linear).IsDone());
}

TEST_F(Tween, CancellingLeavesTheValueAndLosingTheTargetSucceeds) {
    const CancellationSource source;
    const Task<> cancelled = DOFade(group, 0, 1, EaseType::Linear, source.Token());
    source.Cancel();
    Step(2);
    EXPECT_TRUE(cancelled.IsCancelled());
    // The one step inside the call took 1 down to 0.875. Cancelling neither finishes the fade nor
    // restores the start.
    EXPECT_EQ(group.Alpha(), 0.875f);
    DOFade(group, 0.375f, 0.5f, EaseType::Linear, source.Token());
    // A quarter of the half second has passed, so the value is 0.875 - 0.5 / 4 = 0.75.
    EXPECT_EQ(group.Alpha(), 0.75f) << "a token that is cancelled already allows the first step";

    const Task<> orphaned = DOFade(group, 0, 1, EaseType::Linear);
    // An element destroyed midway ends its tween as a plain success, so code awaiting it simply
    // goes on.
    group.Owner().Destroy();
    Step(2);
    EXPECT_TRUE(orphaned.IsDone() && !orphaned.IsCancelled() && !orphaned.IsFaulted());
}

TEST_F(Tween, AShakeInRealTimeReturnsHomeWhileGameTimeStandsStill) {
    Time::SetScale(0);
    // A frame has to pass at scale 0 before the tweens start, since their first step uses the
    // current frame's time.
    Step();
    rect.SetAnchoredPosition({10, 20});
    // The last argument ties this fade to game time, so with the scale at 0 its alpha stays at 1.
    // The shake is started without it and runs in real time.
    DOFade(group, 0, 0.25f, EaseType::Linear, {}, false);
    const Task<> shake = DOShakePosition(rect, 0.5f, 8, 9);
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(16, 20));
    Step(4);
    EXPECT_TRUE(shake.IsDone());
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(10, 20));
    EXPECT_EQ(group.Alpha(), 1);
}

} // namespace
} // namespace tendrio
