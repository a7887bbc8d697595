#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/core/sim/Player.h"
#include "game/rendering/FenkSpriteWorld.h"
#include "game/rendering/views/AnchorView.h"
#include "game/rendering/views/HazardViews.h"
#include "game/rendering/views/PlayerView.h"
#include "game/rendering/views/PowerupView.h"
#include "game/rendering/views/RopeView.h"
#include "game/rendering/views/StarView.h"
#include "platform/host/HeadlessHost.h"
#include "platform/scene/Resources.h"
#include "scenes/world/SpriteWorld.h"
#include "tests/main/Allocations.h"

namespace tendrio::game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

MATCHER_P2(IsAbout, x, y, "") {
    *result_listener << "(" << arg.x << ", " << arg.y << ")";
    return Distance(Vector2{arg.x, arg.y}, Vector2{static_cast<float>(x), static_cast<float>(y)}) < 0.01f;
}

Vector2 SizeOf(const SpritePiece& piece) {
    return piece->Size() * piece->GetTransform().WorldScale().XY();
}
Vector3 PlaceOf(const SpritePiece& piece) {
    return piece->GetTransform().Position();
}

class SpriteWorld : public testing::Test {
protected:
    void Frame(const auto& draw, float time = 0) {
        world.Begin(0, 0, time);
        draw();
        world.End();
    }

    template <class View>
    std::vector<View*> Shown() const {
        return world.Owner().GetComponentsInChildren<View>();
    }
    template <class View>
    View& Only() const {
        return *Shown<View>().at(0);
    }
    SpritePiece Piece(std::string_view path) const { return world.Owner().Find(path)->GetComponent<SpriteRenderer>(); }

    PlayerView& DrawHero(PlayerView::State s, TendrioColor color = TendrioColor::Blue) {
        Frame([&] {
            world.Player(0, 0, 0, s.radius, s.pose, s.hasShield, s.invulnerable, 0, s.starMode01,
                         s.shieldInvincibleRemaining, color);
        });
        return Only<PlayerView>();
    }
    void DrawBackground(int from, int to, float blend, float cameraY, Color bottom = Color::Black()) {
        Frame([&] { world.Background({1, 0, 0}, {0, 1, 0}, bottom, from, to, blend, cameraY); });
    }

    HeadlessHost host;
    FenkSpriteWorld& world = scenes::AddSpriteWorld(GameObject::Create("Game"));
};

TEST_F(SpriteWorld, ReusesViewsInOrderAndHidesWhatAFrameLeavesOut) {
    const auto drawStars = [&](int count) {
        Frame([&] {
            for (int i = 0; i < count; ++i) world.Star(0, 0, 0);
            if (count > 3) world.Danger(1);
        });
        return Shown<StarView>();
    };
    const auto five = drawStars(5);
    EXPECT_THAT(drawStars(3), ElementsAre(five[0], five[1], five[2]));
    EXPECT_FALSE(world.Owner().Find("Danger")->ActiveSelf());
    EXPECT_EQ(drawStars(5), five);
    EXPECT_TRUE(world.Owner().Find("Danger")->ActiveSelf());
    EXPECT_EQ(world.Owner().ChildCount(), 6);
}

TEST_F(SpriteWorld, PrewarmsOnceAndShowsNothing) {
    world.Prewarm(16, 64);
    world.Prewarm(10, 10);
    EXPECT_EQ(world.Owner().ChildCount(), 80);
    EXPECT_THAT(Shown<Renderer>(), IsEmpty());
}

TEST_F(SpriteWorld, PlacesDotsOnTheShakenCanvas) {
    world.Begin(3, 2, 0);
    world.Dressing(2, 10, 0, Pi / 4, 5, Color::White(), 1);
    world.SpeedLine(100, 200, 50, 3, 0.36f);
    world.Wash(Color::Black());
    world.Wash(Color::White());
    world.End();

    const auto dots = Shown<SpriteRenderer>();
    ASSERT_EQ(dots.size(), 3);
    EXPECT_THAT(PlaceOf(dots[0]), IsAbout(13, 842));
    EXPECT_THAT(SizeOf(dots[0]), IsAbout(10, 5));
    EXPECT_NEAR(dots[0]->GetTransform().LocalAngle(), 315, 0.01f);
    EXPECT_THAT(PlaceOf(dots[1]), IsAbout(103, 627));
    EXPECT_THAT(SizeOf(dots[1]), IsAbout(3, 70));
    EXPECT_EQ(dots[2]->GetColor(), Color::White());
}

TEST_F(SpriteWorld, FallsBackOrDrawsNothingWithoutATemplate) {
    world.assets.chronoHazardPrefab = world.assets.vacuumPrefab = world.assets.playerPrefab = {};
    Frame([&] {
        world.ChronoHazard(0, 0, Pi / 2, 50, 0, 0);
        world.PowerupVacuum(0, 0, 12, 0);
        world.RaceRacer(0, Player{}, 0, TendrioColor::Pink);
        world.RaceGhost(3, {});
        world.RaceGhost(-1, {});
    });
    EXPECT_EQ(world.Owner().ChildCount(), 2);
    EXPECT_NEAR(Only<MeteorView>().GetTransform().LocalAngle(), 270, 0.01f);
    EXPECT_EQ(Only<PowerupView>().body->GetSprite()->Name(), "shield");
    EXPECT_EQ(Only<PowerupView>().body->GetColor(), FenkSpriteWorld::VacuumTint(0, 0, 1));
}

TEST_F(SpriteWorld, RacersLieUnderTheHeroAndLoseTheirRopeWhenDead) {
    Player racer{.x = 50, .y = 1100, .attached = std::make_shared<Anchor>(Anchor{.x = 80, .y = 1010}), .alive = true};
    const auto draw = [&] { world.RaceRacer(1, racer, 1000, TendrioColor::Green); };
    Frame(draw);
    EXPECT_THAT(Only<RopeView>().core->Positions(), ElementsAre(IsAbout(80, 834), IsAbout(50, 744)));
    EXPECT_EQ(Only<RopeView>().core->SortingOrder(), Layers::Rope);

    racer.alive = false;
    Frame(draw);
    EXPECT_THAT(Shown<RopeView>(), IsEmpty());
    EXPECT_EQ(Only<PlayerView>().body->GetSprite()->Name(), "tendrio-green-dead");
    EXPECT_EQ(Only<PlayerView>().body->SortingOrder(), Layers::Player - 5);
}

TEST_F(SpriteWorld, EverySkinHasEveryPose) {
    constexpr std::array Skins{"blue", "orange", "pink", "green", "silver", "yellow"};
    constexpr std::array Poses{"normal", "attached", "stunned", "dead", "sleeping"};
    for (const TendrioColor color : AllTendrioColors) {
        for (std::size_t pose = 0; pose < Poses.size(); ++pose) {
            EXPECT_EQ(DrawHero({.pose = static_cast<PlayerPose>(pose)}, color).body->GetSprite()->Name(),
                      std::string("tendrio-") + Skins[static_cast<int>(color)] + "-" + Poses[pose]);
        }
    }
}

TEST_F(SpriteWorld, HeroShowsItsState) {
    EXPECT_THAT(SizeOf(DrawHero({.radius = 10}).body), IsAbout(34, 34));
    EXPECT_THAT(SizeOf(DrawHero({.radius = 26, .pose = PlayerPose::Attached}).body), IsAbout(72, 62));
    EXPECT_THAT(SizeOf(DrawHero({.radius = 13, .hasShield = true}).shieldRing), IsAbout(44, 44));

    const PlayerView& hero = DrawHero({.radius = 13, .starMode01 = 1, .shieldInvincibleRemaining = 2});
    EXPECT_EQ(hero.shieldRing->GetColor(), hero.starColor.WithAlpha(0.85f));

    DrawHero({.pose = PlayerPose::Sleeping});
    EXPECT_TRUE(Piece("Player/Zzz2")->Enabled());
    EXPECT_FALSE(hero.sparks[0]->Enabled());
    DrawHero({.pose = PlayerPose::Stunned});
    EXPECT_FALSE(Piece("Player/Zzz2")->Enabled());
    EXPECT_TRUE(hero.sparks[0]->Enabled());
    EXPECT_FALSE(hero.shieldRing->Enabled());
}

TEST_F(SpriteWorld, GhostShowsItsRopeOnlyAliveAndInView) {
    for (const auto [onScreen, dead] : {std::pair{true, false}, {true, true}, {false, false}}) {
        Frame([&] { world.Ghost({.onScreen = onScreen, .dead = dead, .ropeVisible = true, .pointsDown = true}); });
        const GhostView& ghost = Only<GhostView>();
        EXPECT_EQ(ghost.ropeCore->Enabled(), onScreen && !dead);
        EXPECT_EQ(ghost.orbRoot->ActiveSelf(), onScreen);
        EXPECT_EQ(ghost.edgeRoot->ActiveSelf(), !onScreen);
    }
    EXPECT_NEAR(Only<GhostView>().edgeArrow->GetTransform().LocalAngle(), 180, 0.01f);
}

TEST_F(SpriteWorld, AReusedViewKeepsNothingOfItsLastObject) {
    Frame([&] {
        world.Anchor(0, 0, 0, 4, false, true, 0);
        world.Cloud(0, 0, 100, 40, 0, 0.5f);
    });
    const AnchorView& anchor = Only<AnchorView>();
    EXPECT_TRUE(anchor.candidateRing->Enabled());
    EXPECT_TRUE(Only<CloudView>().hitOverlay->Enabled());

    for (const auto [id, variant] : {std::pair{-4, 1}, {3, 0}, {std::numeric_limits<int>::min(), 2}}) {
        Frame([&] {
            world.Anchor(0, 0, 0, id, false, false, 0.005f);
            world.Cloud(0, 0, 100, 40, 0, 0);
        });
        EXPECT_EQ(anchor.body->GetSprite(), anchor.variants[variant]);
    }
    EXPECT_FALSE(anchor.candidateRing->Enabled());
    EXPECT_FALSE(Only<CloudView>().hitOverlay->Enabled());
}

TEST_F(SpriteWorld, FarTilesAlternateWithoutAJumpInBothDirections) {
    constexpr float Period = 10550;
    for (int wraps = -3; wraps <= 3; ++wraps) {
        const char* expected = wraps % 2 == 0 ? "far-a" : "far-b";
        for (const auto [nudge, tile] :
             {std::pair{-1.0f, "Background/BiomeTo/Far2"}, {1.0f, "Background/BiomeTo/Far1"}}) {
            DrawBackground(0, 0, 1, Period * static_cast<float>(wraps) + nudge);
            EXPECT_THAT(PlaceOf(Piece(tile)), IsAbout(195, 422 + 0.08f * nudge)) << wraps;
            EXPECT_EQ(Piece(tile)->GetSprite()->Name(), expected) << wraps;
        }
    }
}

TEST_F(SpriteWorld, CrossFadesBiomesAndRepaintsTheGradientOnlyOnAChange) {
    const auto alphaOf = [&](const std::string& group) {
        const SpritePiece wall = Piece("Background/" + group + "/WallL1");
        return wall->IsActiveAndEnabled() ? wall->GetColor().a : 0;
    };
    struct Case {
        int from, to;
        float blend, fromAlpha, toAlpha;
    };
    for (const Case c : {Case{0, 1, 0.25f, 0.75f, 0.25f}, {2, 2, 0.25f, 0, 1}, {3, 4, 1, 0, 1}, {-1, 5, 0.5f, 0, 0}}) {
        DrawBackground(c.from, c.to, c.blend, 0);
        EXPECT_EQ(alphaOf("BiomeFrom"), c.fromAlpha);
        EXPECT_EQ(alphaOf("BiomeTo"), c.toAlpha);
    }

    const Texture& gradient = *Piece("Background/Gradient")->GetSprite()->GetTexture();
    const auto revision = gradient.Revision();
    DrawBackground(0, 0, 1, 0);
    EXPECT_EQ(gradient.Revision(), revision);
    DrawBackground(0, 0, 1, 0, {0, 0, 1});
    EXPECT_EQ(gradient.Pixel(0, 13), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(gradient.Pixel(0, 82), (Color32{255, 0, 0, 255}));
}

TEST_F(SpriteWorld, ElectricHitIsOverBeforeTheDriverRemovesIt) {
    const auto systems =
        Resources::Load<Template>("Hit_electric")->Instantiate().GetComponentsInChildren<ParticleSystem>();
    ASSERT_FALSE(systems.empty());
    host.Step(2);
    for (const ParticleSystem* system : systems) EXPECT_GT(system->ParticleCount(), 0);
    host.Advance(2.4f);
    for (const ParticleSystem* system : systems) EXPECT_FALSE(system->IsPlaying());
}

TEST_F(SpriteWorld, ASteadyFrameAllocatesNothing) {
    const auto play = [&] {
        for (int frame = 0; frame < 10; ++frame) {
            const float t = static_cast<float>(frame) / 10;
            Frame(
                [&] {
                    world.Background({t, 0, 0}, {}, {}, 0, 1, t, 900 * t);
                    world.Player(0, 0, t, 13, static_cast<PlayerPose>(frame % 5), true, false, 0, t, 0,
                                 TendrioColor::Pink);
                    if (frame % 2 == 0) return;
                    world.Rope(0, 0, t, t);
                    world.Cloud(0, 0, 100, 40, 0, t);
                    world.PowerupGem(0, 0, 9, 0);
                    world.Anchor(0, 0, t, frame, false, true, t);
                    world.Ghost({.onScreen = frame > 5, .ropeVisible = true});
                    world.RivalLine(300, 1, 1, 43, 250, 304, 42);
                    world.TrailDot(0, 0, 5, {}, false);
                    world.Danger(t);
                },
                t);
        }
    };
    ASSERT_GT(CountAllocations(play), 0);
    EXPECT_EQ(CountAllocations(play), 0);
}

} // namespace
} // namespace tendrio::game
