/*
 * Runs particle systems in a headless host and checks how many particles live, when a system
 * counts as playing and where its particles appear. Make() hangs a system on a new child object
 * and only then hands it its settings; host.Step() or host.Advance() moves time on.
 */
#include "platform/graphics/ParticleSystem.h"
#include "tests/platform/graphics/Stage.h"

namespace tendrio {
namespace {

class Particles : public Stage {
protected:
    ParticleSystem& Make(GameObject& parent, ParticleSettings settings) {
        auto& system = parent.AddChildWith<ParticleSystem>("Sparks");
        system.settings = std::move(settings);
        return system;
    }
};

TEST_F(Particles, ARoundEmitsItsBurstAndItsRateAndThenDiesOut) {
    auto& system = Make(root, {.duration = 1, .burst = 5, .rate = 10.5f, .lifetime = {2, 2}});
    host.Step();
    EXPECT_EQ(system.ParticleCount(), 5);
    system.Play();
    host.Advance(1.5f);
    // The burst's 5 and 10 whole particles from 10.5 a second over one second. Play() on a system
    // already playing has added no second burst.
    EXPECT_EQ(system.ParticleCount(), 15);
    EXPECT_TRUE(system.IsPlaying());
    host.Advance(2);
    EXPECT_FALSE(system.IsPlaying());
}

TEST_F(Particles, ALoopKeepsToItsLimitAndStartsAfreshWhenShownAgain) {
    auto& system = Make(root, {.loop = true, .rate = 600, .maxParticles = 20});
    host.Advance(3.5f);
    EXPECT_EQ(system.ParticleCount(), 20);
    system.SetActive(false);
    EXPECT_FALSE(system.IsPlaying());
    system.SetActive(true);
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_EQ(system.ParticleCount(), 0);
}

TEST_F(Particles, OperationsReachChildrenUnlessToldNotTo) {
    auto& parent = Make(root, {.playOnAwake = false, .burst = 1});
    auto& child = Make(parent.Owner(), {.playOnAwake = false, .burst = 1});
    parent.Play(ParticleScope::Itself);
    host.Step();
    EXPECT_FALSE(child.IsPlaying());
    parent.Play();
    host.Step();
    EXPECT_EQ(child.ParticleCount(), 1);
    parent.Stop();
    parent.Clear();
    EXPECT_FALSE(parent.IsPlaying() || child.IsPlaying());
}

TEST_F(Particles, TheyFlyInTheSpaceOfTheirObject) {
    auto& system = Make(
        root,
        {.sprite = unitSquare, .burst = 1, .direction = {90, 90}, .speed = {10, 10}, .lifetime = {4, 4}, .color = Red});
    system.GetTransform().SetLocalPosition({100, 100});
    system.GetTransform().SetLocalScale(10);
    host.Advance(1);
    // One second at speed 10 is 10 local units, and the object's scale of 10 makes that 100 pixels
    // up from (100, 100).
    EXPECT_THAT(PixelAt(100, 200), Shows(Red));
    system.SetDrawnByCamera(false);
    EXPECT_THAT(PixelAt(100, 200), Shows(Color::Black()));
}

} // namespace
} // namespace tendrio
