/*
 * Checks the order in which components, scenes and the application call each other, by having them
 * write notes into one string. A Probe adds its object's name and the callback to that string, and
 * a test compares the whole text after each action. TakeNotes empties the string as it returns it,
 * so each comparison covers just what happened since the last one. The headless host runs a frame
 * when told to, which makes the order repeatable.
 */
#include <gtest/gtest.h>

#include "platform/async/Waits.h"
#include "platform/base/ScopeExit.h"
#include "platform/host/HeadlessHost.h"
#include "platform/scene/Application.h"
#include "platform/scene/Scenes.h"
#include "platform/scene/Template.h"
#include "tests/main/ExpectedLog.h"

namespace tendrio {
namespace {

class Probe : public Component {
public:
    Probe(std::string& notes, std::string tag, int order = 0) : _notes(notes), _tag(std::move(tag)), _order(order) {}

    Task<> WaitForEver() {
        // Notes the moment at which the waiting routine is unwound, be it by the end of the delay
        // or by the destroy token.
        const ScopeExit cleanUp = [this] { Note("clean-up"); };
        co_await Delay(1000, DestroyToken());
    }

    Event<> Framed;

private:
    void Note(const char* what) { _notes += _tag + '.' + what + ' '; }
    int ExecutionOrder() const override { return _order; }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnFrame() override { Framed.Raise(); }
    void OnDisable() override { Note("disable"); }
    void OnPause(bool) override { Note("pause"); }
    void OnQuit() override { Note("quit"); }
    void OnDestroy() override { Note("destroy"); }

    std::string& _notes;
    std::string _tag;
    int _order;
};

struct Lifecycle : testing::Test {
    Probe& AddProbe(GameObject& object, int order = 0) {
        return object.AddComponent<Probe>(notes, object.Name(), order);
    }
    std::string TakeNotes() { return std::exchange(notes, {}); }

    // Has to stay declared before the host: members are destroyed in reverse order, and probes
    // still write here while the host shuts down.
    std::string notes;
    // Optional, so that a test can end the host early and then read the notes of the shutdown.
    std::optional<HeadlessHost> host{std::in_place};
};

TEST_F(Lifecycle, ComponentsWakeInsideTheActivatingCallInExecutionOrder) {
    GameObject& root = GameObject::CreateInactive("a");
    AddProbe(root);
    AddProbe(root.AddChild("early"), -10);
    GameObject& hidden = root.AddChild("hidden");
    hidden.SetActive(false);
    AddProbe(hidden);
    EXPECT_EQ(TakeNotes(), "");

    root.SetActive(true);
    // Activating twice must not enable twice.
    root.SetActive(true);
    EXPECT_EQ(TakeNotes(), "early.create early.enable a.create a.enable ");
    root.SetActive(false);
    EXPECT_EQ(TakeNotes(), "early.disable a.disable ");
    root.Destroy();
    host->Step();
    // Destruction goes from parent to child, unlike the -10 before 0 of waking. The hidden probe
    // was never created, so it gets no destroy note either.
    EXPECT_EQ(TakeNotes(), "a.destroy early.destroy ");
}

TEST_F(Lifecycle, AHandlerMayDestroyItsOwnObjectMidRaise) {
    for (const auto destroy : {&GameObject::Destroy, &GameObject::DestroyImmediately}) {
        const Handle<Probe> probe = AddProbe(GameObject::Create("a").AddChild("b"));
        int laterCalls = 0;
        // Destroys the root above the probe's own object, while the probe is still raising the
        // event. The second handler must still run in that raise, and no second frame may reach
        // the probe, hence one later call from two steps.
        probe->Framed.Subscribe([&] { (probe->Owner().Root().*destroy)(); });
        probe->Framed.Subscribe([&] { ++laterCalls; });
        host->Step(2);
        EXPECT_EQ(laterCalls, 1);
        EXPECT_EQ(TakeNotes(), "b.create b.enable b.disable b.destroy ");
        EXPECT_THROW(probe->Owner(), DeadHandleError);
    }
}

TEST_F(Lifecycle, AnExceptionInOneComponentIsLoggedAndTheFrameGoesOn) {
    int frames = 0;
    AddProbe(GameObject::Create("a")).Framed.Subscribe([] { throw std::runtime_error("boom"); });
    AddProbe(GameObject::Create("b")).Framed.Subscribe([&] { ++frames; });
    ExpectLog("boom");
    host->Step(2);
    EXPECT_EQ(frames, 2);
}

TEST_F(Lifecycle, AHeldSceneReplacesTheOldOneWithItsRoutinesInFlight) {
    // Probes made by a scene stay asleep until the bake hook has seen the scene's roots, which is
    // why the bake note comes before the create note.
    Scenes::Register("First", [&] { AddProbe(GameObject::Create("old")).WaitForEver(); });
    Scenes::Register("Second", [&] { AddProbe(GameObject::Create("new")); });
    Application::Get().BeforeFirstScene.Subscribe(
        [&] { AddProbe(GameObject::Create("kept")).Owner().KeepAcrossScenes(); });
    BakeHook().Subscribe([&](auto roots) { notes += roots[0]->Name() + ".bake "; });
    host->Start("First");
    EXPECT_EQ(TakeNotes(), "kept.create kept.enable old.bake old.create old.enable ");

    const auto load = Scenes::LoadAsync("Second");
    load->SetAllowActivation(false);
    host->Step(10);
    // A load that may not activate stops at 0.9, and the old scene goes on untouched however many
    // frames pass.
    EXPECT_EQ(load->Progress(), 0.9f);
    EXPECT_EQ(TakeNotes(), "");

    load->SetAllowActivation(true);
    host->Await(load->Completion());
    // The old scene is gone before the new one is baked, while its waiting routine unwinds last.
    // The kept object appears in neither half.
    EXPECT_EQ(TakeNotes(), "old.disable old.destroy new.bake new.create new.enable old.clean-up ");
    EXPECT_TRUE(Scenes::Find("kept"));
    EXPECT_EQ(Scheduler::ParkedCount(), 0);
}

TEST_F(Lifecycle, PausingAndQuittingEndInASave) {
    AddProbe(GameObject::Create("a")).WaitForEver();
    Application::Get().Suspending.Subscribe([&] { notes += "save "; });
    TakeNotes();
    host->SetPaused(true);
    host.reset();
    // The routine is unwound while its component is still enabled. The second save comes after the
    // objects are gone, so a save handler must not rely on them.
    EXPECT_EQ(notes, "a.pause save a.quit a.clean-up a.disable a.destroy save ");
}

TEST_F(Lifecycle, AnObjectKeepsItsPlaceInTheWorldUnderANewParent) {
    GameObject& parent = GameObject::Create("parent");
    parent.GetTransform().SetLocalPosition({10, 0});
    parent.GetTransform().SetLocalAngle(90);
    parent.GetTransform().SetLocalScale(2);
    GameObject& child = GameObject::Create("child");
    child.GetTransform().SetLocalPosition({10, 4});

    child.SetParent(&parent, Keep::WorldPlacement);

    EXPECT_EQ(parent.Find("child"), &child);
    // The child is (0, 4) away from the parent. Turning that back by 90 degrees gives (4, 0), and
    // halving it for the scale of 2 gives (2, 0).
    EXPECT_LT(Distance(child.GetTransform().LocalPosition(), {2, 0}), 1e-4f);
    // A point one unit along the child's x axis still lands at (11, 4), so its angle and scale
    // were made up for as well as its position.
    EXPECT_LT(Distance(child.GetTransform().LocalToWorld().Point({1, 0}), {11, 4}), 1e-4f);
}

} // namespace
} // namespace tendrio
