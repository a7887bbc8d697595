/*
 * Tries small components and helpers one by one on objects that the tests build themselves: button
 * feedback, picture shape and spin, walking, choices by build environment, the startup frame rate
 * and timed tasks. No app service is launched. Much of the behaviour comes from running frames, so
 * tests step or wait before they read a result; where a result must be there at once, they read it
 * without a step.
 */
#include "app/backend/diagnostics/CodeClock.h"
#include "app/config/BuildEnvironmentGameObjectActivator.h"
#include "app/data/BuildEnvironmentData.h"
#include "app/presentation/components/AsyncNavMeshAgent.h"
#include "app/presentation/components/AutoFitImageAspectRatio.h"
#include "app/presentation/components/RotateTransform.h"
#include "app/presentation/components/UIButtonJuice.h"
#include "app/startup/Bootstrap.h"
#include "platform/scene/Application.h"
#include "platform/ui/Canvas.h"
#include "scenes/widgets/Widgets.h"
#include "tests/main/ExpectedLog.h"
#include "tests/support/PlayTest.h"

namespace tendrio::app {
namespace {

using Components = PlayTest;

TEST_F(Components, AJuicyButtonFollowsThePointer) {
    RectTransform& button = Canvas::Create("UI").Rt().AddChild("Button");
    button.Add<Image>();
    auto& outline = button.Add<Outline>(Color::Black(), Vector2{2, -2});
    auto& juice = button.Add<UIButtonJuice>();
    Step();
    // Gives the animation 0.3 s to finish, then packs two readings into one vector: x is the
    // button's scale, y the outline's horizontal distance.
    const auto settledLook = [&] {
        Wait(0.3f);
        return Vector2{button.LocalScale().x, outline.EffectDistance().x};
    };

    Press(button.ScreenBounds().Center());
    EXPECT_EQ(settledLook().x, 0.94f);
    Release();
    EXPECT_EQ(settledLook(), (Vector2{1, 2}));
    // Unlike a finger, a mouse stays where it lets go.
    juice.OnPointerUp({.position = button.ScreenBounds().Center()});
    // The pointer went up inside the button's bounds, so the button settles in its hover look,
    // larger and with a wider outline, instead of the resting (1, 2).
    EXPECT_EQ(settledLook(), (Vector2{1.04f, 3}));
    Press(button.ScreenBounds().Center());
    // Switched off in mid-press, the button must go back to its resting look, or it would still be
    // shrunk when shown again.
    button.SetActive(false);
    EXPECT_EQ(settledLook(), (Vector2{1, 2}));
}

TEST_F(Components, APictureTakesItsSpritesShapeAndSpins) {
    RectTransform& picture = Canvas::Create("UI").Rt().AddChild("Picture");
    const auto sprite = game::theme::Art("Surfaces/Divider");
    picture.Add<Image>(sprite);
    const auto& fitter = picture.Add<AspectRatioFitter>();
    picture.Add<AutoFitImageAspectRatio>();
    picture.Add<RotateTransform>().Angle = {0, 0, 90};
    Wait(0.5f);
    EXPECT_FLOAT_EQ(fitter.AspectRatio(), sprite->PixelSize().x / sprite->PixelSize().y);
    // 90 degrees a second for 0.5 s makes 45; the tolerance covers the uneven length of frames.
    EXPECT_NEAR(picture.LocalAngle(), 45, 2);
}

TEST_F(Components, AWalkEndsOnArrivalOrWithItsReason) {
    GameObject& object = GameObject::Create("Walker");
    Transform& place = object.GetTransform();
    // The goals used below lie inside these bounds, while x = 50 lies outside them.
    object.AddComponent<NavMeshAgent>().walkable = Bounds{{}, Vector3::Splat(10)};
    auto& walker = object.AddComponent<AsyncNavMeshAgent>();

    // Left unfinished on purpose: the second call takes over the walker and must cancel this task,
    // not leave it pending.
    const Task<> replaced = walker.GoToAsync({-5, 0});
    const Task<> walk = walker.GoToAsync({3, 4});
    WaitUntil("it arrives", [&] { return walk.IsDone(); }, 3);
    EXPECT_TRUE(replaced.IsCancelled());
    EXPECT_LT(Distance(place.Position(), Vector3(3, 4)), 0.1f);
    {
        // A position written while the lock is held does not last: after the scope the walker is
        // back at (3, 4). The same write without a lock, further down, does move it.
        const auto lock = walker.LockPlacement();
        place.SetPosition({50, 0});
    }
    EXPECT_LT(Distance(place.Position(), Vector3(3, 4)), 0.1f);

    const auto failsWith = [](const char* text) {
        return testing::ThrowsMessage<std::logic_error>(testing::StrEq(text));
    };
    const Task<> stopped = walker.GoToAsync({});
    // Stopping the agent from outside ends the walk with an exception that names the reason, so an
    // awaiting caller is not left hanging.
    walker.Agent().isStopped = true;
    Step(2);
    EXPECT_THAT([&] { stopped.Result(); }, failsWith("Agent Stopped"));
    // Puts the walker off the walkable area, so no path to the origin can be found.
    place.SetPosition({50, 0});
    const Task<> lost = walker.GoToAsync({});
    Step(2);
    EXPECT_THAT([&] { lost.Result(); }, failsWith("Path Invalid"));
}

TEST_F(Components, TheEnvironmentChoosesValuesAndObjects) {
    using enum BuildEnvironmentType;
    const BuildEnvironmentOverride playtest(Playtest);
    // The values stand in the order of the environments: the override to Playtest picks the
    // second, 2, and indexing by Release gives the fourth, 4.
    const BuildEnvironmentData<int> data(1, 2, 3, 4);
    EXPECT_EQ(data.Value(), 2);
    EXPECT_EQ(data[Release], 4);
    // A number outside the enum is refused with that number in the message; no default value is
    // returned.
    EXPECT_THAT(
        [&] { data.Get(static_cast<BuildEnvironmentType>(7)); },
        testing::ThrowsMessage<std::out_of_range>(testing::StrEq("No Enum BuildEnvironmentType Value 7 Defined")));

    // The starting states are the opposite of the expected ones, so both objects have to be
    // switched by the activator.
    GameObject &cheats = GameObject::CreateInactive("Cheats"), &store = GameObject::Create("Store");
    // The store is in both entries. Playtest matches the first but not the second, and the store
    // ends inactive; the cheats are in the first alone and become active.
    GameObject::Create("Activator").AddComponent<BuildEnvironmentGameObjectActivator>().Entries = {
        {{Development, Playtest}, {cheats, store}, true}, {{Release}, {store}, true}};
    Step();
    EXPECT_TRUE(cheats.ActiveSelf());
    EXPECT_FALSE(store.ActiveSelf());
}

TEST_F(Components, TheFirstSceneRunsAtTheDisplaysRateOrSixty) {
    Application& app = Application::Get();
    // The application object is shared beyond this test, so both rates are put back at the end.
    const double shownRate = app.displayRefreshRate;
    const int targetRate = app.targetFrameRate;
    // Rates are rounded to the nearest whole number, and halves to the even one: 60.5 gives 60,
    // but 61.5 gives 62. Zero and negative rates fall back to 60.
    for (const auto& [display, target] :
         {std::pair{59.94, 60}, {60.5, 60}, {61.5, 62}, {120.0, 120}, {0.0, 60}, {-30.0, 60}}) {
        app.displayRefreshRate = display;
        // Switched on in each round, so that finding it off afterwards proves that the bootstrap
        // did it.
        app.verticalSync = true;
        GameObject& first = GameObject::Create("Bootstrap");
        first.AddComponent<Bootstrap>();
        // Gone before its first frame, which would start the level service that this test has not got.
        first.DestroyImmediately();
        EXPECT_EQ(app.targetFrameRate, target) << display << " Hz";
        EXPECT_FALSE(app.verticalSync);
    }
    app.displayRefreshRate = shownRate;
    app.targetFrameRate = targetRate;
}

TEST_F(Components, AMeasuredStepIsTimedHoweverItEnds) {
    // Keeps the measured task open, so the start can be seen logged before there is an end to
    // time.
    CompletionSource<int> signUp;
    const Task<int> measured = CodeClockExtensions::Measure(signUp.GetTask(), "Anonymous Signup");
    EXPECT_EQ(LogCount("Starting Measure for Anonymous Signup"), 1);
    EXPECT_EQ(LogCount("Execution of Anonymous Signup Took "), 0);

    // The time is logged for a failure too, and the exception still reaches whoever awaits the
    // measured task.
    ExpectLog("Execution of Anonymous Signup Took ");
    signUp.TrySetException(std::make_exception_ptr(std::runtime_error("refused")));
    Step();
    EXPECT_THAT([&] { measured.Result(); }, testing::ThrowsMessage<std::runtime_error>(testing::StrEq("refused")));

    // A task that is already complete is measured within the call: result and log are there
    // without a step.
    const Task<int> done = CodeClockExtensions::Measure(CompletedTask(7), "Count");
    EXPECT_EQ(done.Result(), 7);
    EXPECT_EQ(LogCount("Execution of Count Took "), 1);
}

} // namespace
} // namespace tendrio::app
