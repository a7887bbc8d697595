/*
 * Builds a small object tree with a sequence player and checks what its steps do to a target. Most
 * tests add steps, call Wake and then follow one of two routes. Some start the whole player and
 * let frames pass, which checks order, delays, cancelling and direction. Others call ApplyTime on
 * a single step, which checks its path at a chosen progress without any clock. In the second route
 * a step still starts from the state that the steps before it would leave, so the order in which
 * they are added matters.
 */
#include "framework/motion/MotionSequenceAnimator.h"
#include "framework/motion/steps/ControlSequences.h"
#include "framework/motion/steps/FloatSequences.h"
#include "framework/motion/steps/InstantSequences.h"
#include "framework/motion/steps/TransformSequences.h"
#include "platform/async/Time.h"
#include "tests/main/ExpectedLog.h"
#include "tests/support/Listening.h"
#include "tests/support/PlayTest.h"

namespace tendrio {
namespace {

using enum MotionPlaybackDirection;
using enum MotionSequence::TimingMode;
using testing::ElementsAre;

// Compares by distance, so the error over the three axes together must stay below 0.001. The
// listener prints the actual coordinates when a match fails.
MATCHER_P3(IsAt, x, y, z, "") {
    *result_listener << arg.x << ", " << arg.y << ", " << arg.z;
    return Distance(arg, Vector3(x, y, z)) < 1e-3f;
}

// The tree starts inactive, so a test can add and set up steps before anything in it wakes.
class Motion : public PlayTest {
protected:
    // Baking happens while the root is still inactive; activation and one frame follow. A log
    // message that this provokes must be expected before the call.
    void Wake() {
        GameObject* const roots[] = {&root};
        Bake(roots);
        root.SetActive(true);
        Step();
    }

    template <class Kind>
    Kind& Moving() {
        auto& step = player.Add<Kind>();
        step.Component = player.Bind(target);
        return step;
    }

    /// A step that writes its letter into `marks`.
    MotionSequence& Mark(char letter, MotionSequence::TimingMode timing = Append) {
        // The letter is captured by value because the event fires long after this function has
        // returned.
        auto& step = player.Add<ExecuteEventSequence>(timing);
        step.Event.Subscribe([this, letter] { marks += letter; });
        return step;
    }

    // The root must stay the first member: the player and the target are initialised from it in
    // order of declaration.
    GameObject& root = GameObject::CreateInactive("Root");
    MotionSequencePlayer& player = root.AddComponent<MotionSequencePlayer>();
    Transform& target = root.AddChild("Target").GetTransform();
    std::string marks;
};

TEST_F(Motion, ABackwardPlayMirrorsEntriesAndDelays) {
    // The first two steps run side by side. Forward, "a" waits 0.5 s before and 0.2 s after its
    // mark, so "c" follows at 0.7 s. Backward, the two delays change places.
    Mark('a', Join).Delay = {.Start = 0.5f, .End = 0.2f};
    // A delay this short does not hold the step back: "b" is heard within the call to Play.
    Mark('b', Join).Delay.Start = 0.01f;
    // A default entry between the steps must not halt the play in either direction.
    player.Sequences.emplace_back();
    Mark('c');
    Wake();

    player.Play();
    EXPECT_EQ(marks, "b");
    Wait(0.6f);
    EXPECT_EQ(marks, "ba");
    Wait(0.2f);
    EXPECT_EQ(std::exchange(marks, ""), "bac");

    const Task<> play = player.Play(Backward);
    // Now "c" leads, and "b" follows at once since its end delay is zero. "a" comes after 0.2 s,
    // and its start delay of 0.5 s then keeps the play running until 0.7 s.
    EXPECT_EQ(marks, "cb");
    Wait(0.3f);
    EXPECT_EQ(marks, "cba");
    EXPECT_FALSE(play.IsDone());
    Wait(0.5f);
    EXPECT_TRUE(play.IsDone());
}

TEST_F(Motion, CyclesTurnRoundAndAnInstantLoopTakesAFrameEach) {
    Mark('a');
    Mark('b');
    // Zero cycles still give one pass.
    player.Cycles = 0;
    player.PingPong = true;
    Wake();
    player.Play();
    EXPECT_EQ(std::exchange(marks, ""), "ab");
    // Three passes alternate as ab, ba, ab, all inside the call to Play.
    player.Cycles = 3;
    player.Play();
    EXPECT_EQ(std::exchange(marks, ""), "abbaab");

    // Looping takes over from the cycle count. One pass runs in Play and one in the next frame;
    // without that frame between passes, a loop of instant steps would not return.
    player.Loop = true;
    player.Play();
    Step();
    EXPECT_EQ(marks, "abba");
}

TEST_F(Motion, OnlyTheTokenOfTheRunningPlayStopsIt) {
    Moving<SlideSequence>().Duration = 0.1f;
    Wake();
    const CancellationSource first, second;
    player.Play(first.Token());
    // The first play is over by now, so its token must have no hold on the plays that follow.
    Wait(0.2f);

    const Task<> replaced = player.Play();
    // Starting again cancels the play that is still running.
    const Task<> play = player.Play(second.Token());
    first.Cancel();
    Step();
    EXPECT_TRUE(replaced.IsCancelled());
    EXPECT_TRUE(player.IsPlaying());

    second.Cancel();
    // The position is read after the cancel, so the check below shows that the target stays where
    // it was stopped instead of jumping to an end.
    const float x = target.LocalPosition().x;
    Wait(0.2f);
    EXPECT_TRUE(play.IsCancelled());
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(target.LocalPosition().x, x);
}

TEST_F(Motion, APlayThatHasEndedLetsGoOfItsToken) {
    // A detached sub-play runs on under its parent's stop, after the parent's own play has ended.
    Moving<SlideSequence>();
    auto& parent = root.AddComponent<MotionSequencePlayer>();
    auto& sub = parent.Add<PlaySubSequence>();
    sub.Target = parent.Bind(player);
    sub.Detach = true;
    Wake();

    const CancellationSource caller;
    // The detached step is not awaited, so the parent is done at once while the slide goes on.
    // Cancelling the caller's token must then change nothing, but destroying the parent still
    // stops the slide.
    EXPECT_TRUE(parent.Play(caller.Token()).IsDone());
    caller.Cancel();
    Step();
    EXPECT_TRUE(player.IsPlaying());
    parent.Destroy();
    Step();
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(Motion, RelativeStepsChainAndTheAnimatorUndoesThem) {
    target.SetLocalPosition({1, 0});
    // Each offset applies to the end of the step before: (1, 0) becomes (1, 10) and then (6, 10).
    for (const Vector3 offset : {Vector3{0, 10}, Vector3{5, 0}}) {
        auto& move = Moving<PositionSequence>();
        move.Relative = true;
        move.To = offset;
        move.Duration = 0;
    }
    auto& animator = root.AddComponent<MotionSequenceAnimator>();
    animator.Players.Add("walk", player);
    // Playing before Wake is refused.
    EXPECT_THROW(animator.Play("walk"), std::logic_error);
    Wake();
    EXPECT_THAT(target.Position(), IsAt(1, 0, 0));

    animator.Play("walk");
    // An unknown name throws and leaves the result of "walk" in place.
    EXPECT_THROW(animator.Play("run"), std::invalid_argument);
    EXPECT_THAT(target.Position(), IsAt(6, 10, 0));
    animator.Stop();
    EXPECT_THAT(target.Position(), IsAt(1, 0, 0));
}

TEST_F(Motion, PositionStepsTakeTheirPaths) {
    auto& arc = Moving<PositionSequence>();
    arc.To = Vector3{6, 0};
    arc.Slerp = Vector3{0, 4};
    auto& slide = Moving<SlideSequence>();
    slide.Invert = true;
    auto& punch = Moving<PositionPunchSequence>();
    auto& travel = Moving<TravelSequence>();
    Transform& goal = root.AddChild("Goal").GetTransform();
    travel.From = player.Bind(root.GetTransform());
    travel.To = player.Bind(goal);
    travel.JumpPower = 3;
    Wake();

    // The arc turns about the midpoint less the Slerp vector, (3, 0) - (0, 4) = (3, -4). Both ends
    // lie 5 away from there, so halfway the target is 5 above it, at (3, 1).
    arc.ApplyTime(0.5f);
    EXPECT_THAT(target.Position(), IsAt(3, 1, 0));
    // Inverted, a quarter of the time means three quarters of the slide: 6 + 0.75. Its end is back
    // at 6, where the punch starts.
    slide.ApplyTime(0.25f);
    EXPECT_THAT(target.Position(), IsAt(6.75f, 0, 0));
    punch.ApplyTime(0.5f);
    EXPECT_THAT(target.Position(), IsAt(6, 0.5f, 0));
    // The goal moves after Wake, so the travel must read its end points when it is applied.
    // Halfway along 8 the jump is at its full height of 3.
    goal.SetPosition({8, 0});
    travel.ApplyTime(0.5f);
    EXPECT_THAT(target.Position(), IsAt(4, 3, 0));
}

TEST_F(Motion, APositionSourceMustSuitItsTransform) {
    RectTransform& rect = RectTransform::Create("Bar", target);
    auto& local = player.Add<PositionSequence>();
    local.Component = player.Bind<Transform>(rect);
    local.To = Vector3{0, 7};
    // A local source on a rect transform earns a warning but still works, as the position below
    // shows.
    ExpectLog("A Local Tween May Behave Unexpectedly on The Rect Transform Bar, Use Anchor or World");
    Wake();
    EXPECT_EQ(LogCount("May Behave Unexpectedly"), 1);
    local.ApplyTime(1);
    EXPECT_THAT(rect.LocalPosition(), IsAt(0, 7, 0));

    // A plain transform has no anchored position to start from.
    auto& anchored = Moving<SlideSequence>();
    anchored.Source = PositionMotionSource::Anchor;
    EXPECT_THROW(player.PrepareState(), std::invalid_argument);
}

TEST_F(Motion, TurnsStartFromTheInitialRotation) {
    target.SetLocalAngle(30);
    auto& punch = Moving<RotatePunchSequence>();
    auto& spin = Moving<AngleSequence>();
    // Two whole turns survive only as angles; a quaternion would reduce 720 degrees to no turn. A
    // quarter gives 30 + 180 = 210.
    spin.Offset = {0, 0, 720};
    auto& rotate = Moving<RotateSequence>();
    rotate.Relative = true;
    rotate.To = Quaternion::AroundZ(90);
    Wake();

    const auto angleAt = [&](TimeMotionSequence& step, float time) {
        step.ApplyTime(time);
        return target.LocalAngle();
    };
    EXPECT_NEAR(angleAt(punch, 0.5f), 75, 0.01f);
    EXPECT_NEAR(angleAt(spin, 0.25f), 210, 0.01f);
    // Linear blending of the quaternions falls behind the even turn: 21.598 degrees after a
    // quarter of 90, where Slerp gives 22.5.
    EXPECT_NEAR(angleAt(rotate, 0.25f), 51.598f, 0.01f);
    rotate.Slerp = true;
    EXPECT_NEAR(angleAt(rotate, 0.25f), 52.5f, 0.01f);
}

TEST_F(Motion, AnOvershootDoesNotInvertAScale) {
    auto& punch = Moving<ScalePunchSequence>();
    auto& scale = Moving<ScaleSequence>();
    scale.To = Vector3{0, 21, 1};
    Wake();
    punch.ApplyTime(0.5f);
    EXPECT_THAT(target.LocalScale(), IsAt(1.5f, 1.5f, 1.5f));
    // Unclamped, x would be 1 - 1.1 = -0.1 and is held at 0, while y runs on to 1 + 20 * 1.1 = 23.
    scale.ApplyTime(1.1f);
    EXPECT_THAT(target.LocalScale(), IsAt(0, 23, 1));
    scale.ApplyTime(-0.1f);
    EXPECT_THAT(target.LocalScale(), IsAt(1.1f, 0, 1));
    // With inversion allowed, the same time lets y through as 1 - 20 * 0.1 = -1.
    scale.AllowInvertInterpolation = true;
    scale.ApplyTime(-0.1f);
    EXPECT_THAT(target.LocalScale(), IsAt(1.1f, -1, 1));
}

TEST_F(Motion, TimedStepsShareTheEasedProgressInRealTime) {
    RectTransform& rect = RectTransform::Create("Bar", target);
    auto& group = rect.Add<CanvasGroup>();
    auto& image = rect.Add<Image>();
    auto& slider = rect.Add<Slider>();
    player.Add<FadeCanvasSequence>().Component = player.Bind(group);
    player.Add<FillImageSequence>(Join).Component = player.Bind(image);
    player.Add<ProgressSliderSequence>(Join).Component = player.Bind(slider);
    auto& slide = player.Add<SlideSequence>(Join);
    slide.Component = player.Bind<Transform>(rect);
    slide.Source = PositionMotionSource::Anchor;
    auto& lerp = player.Add<LerpEventSequence>(Join);
    float eased = 0;
    lerp.Event.Subscribe([&](float time) { eased = time; });
    lerp.Curve = EaseCurveType::QuadIn;
    player.TimeScale = MotionSequencePlayer::TimeScaleMode::Unscaled;
    // Game time stands still, so only unscaled time can move these steps.
    Time::SetScale(0);
    Wake();

    player.Play(Backward);
    Step(14);
    // The progress counts 15 frames, one more than the steps made after Play.
    const float progress = 1 - 15 * Time::UnscaledDeltaTime();
    for (const float value : {group.Alpha(), image.FillAmount(), slider.Value(), rect.AnchoredPosition().x})
        EXPECT_NEAR(value, progress, 1e-4f);
    // The easing is applied to the progress already reversed: at 0.75 it gives 0.5625, not the
    // 0.9375 of a mirrored curve.
    EXPECT_NEAR(eased, progress * progress, 1e-4f);
    Wait(1);
    EXPECT_EQ(group.Alpha(), 0);
}

TEST_F(Motion, InstantStepsTellTheDirectionsApart) {
    auto& active = player.Add<GameObjectActiveSequence>();
    active.GameObject = player.Bind(target.Owner());
    active.To = true;
    auto& canvas = root.AddChildWith<Canvas>("Canvas");
    auto& sorting = player.Add<SetCanvasSortingSequence>();
    sorting.Canvas = player.Bind(canvas);
    sorting.SortingOrder = 7;
    auto& particles = root.AddChildWith<ParticleSystem>("Sparks");
    // Otherwise the particles could be playing before the step has run.
    particles.settings.playOnAwake = false;
    player.Add<ParticleSequence>().ParticleSystem = player.Bind(particles);
    auto& source = root.AddComponent<AudioSource>();
    auto& sound = player.Add<SoundEffectSequence>();
    sound.Source = player.Bind(source);
    sound.Clip = SteadyClip(0.5f);
    Wake();
    const auto state = [&] {
        return std::array<int, 4>{target.ActiveSelf(), canvas.SortingOrder(), particles.IsPlaying(),
                                  source.IsPlaying()};
    };

    EXPECT_THAT(state(), ElementsAre(true, 0, false, false));
    // Backward, the active step applies the opposite of its value, the sorting order is set as
    // usual, and particles and sound stay silent.
    player.Play(Backward);
    EXPECT_THAT(state(), ElementsAre(false, 7, false, false));
    // The play is done at once, so the half-second clip is not awaited.
    EXPECT_TRUE(player.Play().IsDone());
    EXPECT_THAT(state(), ElementsAre(true, 7, true, true));
}

TEST_F(Motion, ASubPlayIsReversedWithItsParentAndAwaitedUnlessDetached) {
    Moving<SlideSequence>().Duration = 0.1f;
    auto& parent = root.AddComponent<MotionSequencePlayer>();
    auto& sub = parent.Add<PlaySubSequence>();
    sub.Target = parent.Bind(player);
    sub.Direction = Backward;
    Wake();

    // Two reversals cancel out: the slide runs forward and ends at 1. Under a forward parent it
    // runs backward, to 0.
    EXPECT_FALSE(parent.Play(Backward).IsDone());
    Wait(0.2f);
    EXPECT_THAT(target.Position(), IsAt(1, 0, 0));
    sub.Detach = true;
    EXPECT_TRUE(parent.Play().IsDone());
    Wait(0.2f);
    EXPECT_THAT(target.Position(), IsAt(0, 0, 0));
}

TEST_F(Motion, AnAnimationRunsBackwardThroughItsSpeedParameter) {
    auto& animator = root.AddComponent<Animator>();
    auto& step = player.Add<AnimationSequence>();
    step.Animator = player.Bind(animator);
    step.Clip = {"Open", 1};
    animator.states["Open"] = {step.Clip, "Speed"};
    Wake();
    // Without a speed parameter the step can only report that it was asked to play backward.
    ExpectLog("Trying To Play Animation Backwards");
    player.Play(Backward);

    step.SpeedParameterName = std::string("Speed");
    const Task<> play = player.Play(Backward);
    Wait(0.25f);
    EXPECT_NEAR(animator.NormalizedTime(), 0.75f, 0.02f);
    Time::SetScale(0);
    // The wait goes on although game time has stopped: 0.25 + 0.8 s is past the clip's one second.
    Wait(0.8f);
    EXPECT_TRUE(play.IsDone());
}

} // namespace
} // namespace tendrio
