/*
 * Checks the order in which services are created, wired and started, and how long their bindings
 * last. Services append a letter and a step name to one shared string, so a whole start-up can be
 * compared as text. The same services come either from a bootstrap asset or from a scene, and the
 * two paths run different steps. The last test covers the dependency registry by itself, without a
 * host.
 */
#include <gtest/gtest.h>

#include "framework/bootstrap/BootstrapSystem.h"
#include "framework/injection/DependencyHooks.h"
#include "framework/injection/DependencyLocator.h"
#include "platform/host/HeadlessHost.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scenes.h"
#include "tests/main/ExpectedLog.h"

namespace tendrio {
namespace {

// The letter makes each service a type of its own, so A and B can be bound and resolved
// separately.
template <char Letter>
class Service : public Component, public IBindDependency, public IInjectDependency, public IBootstarpService {
public:
    explicit Service(std::string& notes) : _notes(notes) {}

    void BindDependencies() override {
        DependencyLocator::BindBehaviour(this);
        Note("bind");
    }
    void InjectDependencies() override { Note("inject"); }
    void Configure() override { Note("configure"); }
    void Initialize() override { Note("initialize"); }

private:
    // A template's copy is made, inactive, in the first pass.
    void OnAttach() override { Note("load"); }
    void OnCreate() override { Note("wake"); }
    void Note(const char* step) { _notes += fmt::format("{}.{} ", Letter, step); }

    std::string& _notes;
};

struct Bootstrap : testing::Test {
    // The host is already built when this body runs, because members are initialised first.
    Bootstrap() {
        BootstrapSystem::Install();
        Scenes::Register("Empty", [] {});
    }

    template <char Letter>
    Template ServiceTemplate() {
        // The builder captures the fixture, so a template must not be used after the fixture is
        // gone.
        return {{Letter}, [this](GameObject& root) { root.AddComponent<Service<Letter>>(notes); }};
    }

    // Declared before the host and thus destroyed after it, so services that live until the host
    // ends still refer to a valid string.
    std::string notes;
    HeadlessHost host;
};

TEST_F(Bootstrap, RunsFivePassesAndItsServicesOutliveScenes) {
    BootstrapSystem asset;
    // The empty template in the middle is passed over and does not stop B from starting.
    asset.Objects = {ServiceTemplate<'A'>(), Template{}, ServiceTemplate<'B'>()};
    Resources::RegisterValue(BootstrapSystem::ResourceName, asset);

    host.Start("Empty");
    // Load, bind, inject and configure each finish for both services before the next step begins.
    // Initialize and wake alternate instead: A wakes before B is initialized.
    EXPECT_EQ(notes,
              "A.load B.load A.bind B.bind A.inject B.inject A.configure B.configure A.initialize A.wake B.initialize "
              "B.wake ");

    // Loading a scene again would remove objects that belong to the old one; A can still be
    // resolved afterwards.
    host.Await(Scenes::LoadAsync("Empty")->Completion());
    EXPECT_EQ(DependencyLocator::Resolve<Service<'A'>>().Name(), "A");
}

TEST_F(Bootstrap, WithoutItsAssetNoServiceStarts) {
    ExpectLog("No \"Bootstrap System\" Asset");
    host.Start("Empty");
    EXPECT_TRUE(Scenes::Roots().empty());
}

TEST_F(Bootstrap, ASceneIsWiredBeforeItWakesAndUnboundWhenItGoes) {
    Scenes::Register("Level", [&] {
        GameObject::Create("A").AddComponent<Service<'A'>>(notes);
        GameObject& copy = GameObject::Create("B");
        copy.AddComponent<Service<'B'>>(notes);
        copy.AddComponent<PrefabDependencyInjector>();
        SceneDependencyHook::Create();
    });
    host.Await(Scenes::LoadAsync("Level")->Completion());
    // Scene services are bound and injected but neither configured nor initialized. B also has its
    // own injector, yet it is wired just once.
    EXPECT_EQ(notes, "A.load B.load A.bind B.bind A.inject B.inject A.wake B.wake ");
    EXPECT_FALSE(Scenes::Find("Scene Dependency Injector"));

    host.Await(Scenes::LoadAsync("Empty")->Completion());
    // Leaving the scene removes its bindings: TryResolve answers with nothing, while Resolve
    // throws.
    EXPECT_FALSE(DependencyLocator::TryResolve<Service<'A'>>());
    EXPECT_THROW(DependencyLocator::Resolve<Service<'B'>>(), std::invalid_argument);
}

TEST(DependencyLocator, ALazySourceMakesOneAndATransientOneEachTime) {
    int made = 0;
    const auto factory = [&] { return std::make_shared<int>(++made); };
    DependencyLocator::RegisterLazy<int>(factory);
    EXPECT_EQ(made, 0);
    // Both calls get the one object, so the sum is 1 + 1. A second run of the factory would give 1
    // + 2.
    EXPECT_EQ(DependencyLocator::Resolve<int>() + DependencyLocator::Resolve<int>(), 2);

    // The repeated registration is logged but still takes effect, so the next two requests make 2
    // and 3.
    ExpectLog("An int Dependency is Already Registered");
    DependencyLocator::RegisterTransient<int>(factory);
    EXPECT_EQ(*DependencyLocator::ResolveShared<int>(), 2);
    EXPECT_EQ(*DependencyLocator::ResolveShared<int>(), 3);

    DependencyLocator::RegisterSingle<float>(nullptr);
    EXPECT_EQ(DependencyLocator::TryResolve<float>(), nullptr);
}

} // namespace
} // namespace tendrio
