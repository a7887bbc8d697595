/*
 * Draws frames through the sprite world on a headless host and inspects the scene objects that
 * result. A frame runs from Begin through draw calls to End, which hides the views that were not
 * drawn again. Views are kept and reused from frame to frame, so a reference taken in one frame
 * can be checked after later ones. Game coordinates grow downwards and scene coordinates upwards,
 * which is why expected heights are subtracted from 844 and angles change sign.
 */
#include <map>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/core/content/TendrioSkinCatalog.h"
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
using testing::Pair;

// Works for two- and three-dimensional vectors alike, since only x and y are read; a difference in
// z goes unnoticed.
MATCHER_P2(IsAbout, x, y, "") {
    *result_listener << "(" << arg.x << ", " << arg.y << ")";
    return Distance(Vector2{arg.x, arg.y}, Vector2{static_cast<float>(x), static_cast<float>(y)}) < 0.01f;
}

// Uses the world scale, so scaling by parent objects is included in the drawn size.
Vector2 SizeOf(const SpritePiece& piece) {
    return piece->Size() * piece->GetTransform().WorldScale().XY();
}
Vector3 PlaceOf(const SpritePiece& piece) {
    return piece->GetTransform().Position();
}

class SpriteWorld : public testing::Test {
protected:
    // Draws one complete frame without shake. An empty callback therefore hides whatever the frame
    // before had shown.
    void Frame(const auto& draw, float time = 0) {
        world.Begin(0, 0, time);
        draw();
        world.End();
    }

    template <class View>
    std::vector<View*> Shown() const {
        return world.Owner().GetComponentsInChildren<View>();
    }
    // Takes the first match and throws if there is none. It does not check that there is just one,
    // so a test that cares must count.
    template <class View>
    View& Only(Search search = Search::ActiveOnly) const {
        return *world.Owner().GetComponentsInChildren<View>(search).at(0);
    }
    // Also reaches hidden pieces, which lets tests ask whether a piece is enabled after it was
    // turned off.
    SpritePiece Piece(std::string_view path) const { return world.Owner().Find(path)->GetComponent<SpriteRenderer>(); }

    // The same view serves each later hero frame, so the returned reference follows the newest
    // state drawn.
    PlayerView& DrawHero(PlayerView::State s, TendrioColor color = TendrioColor::Blue) {
        Frame([&] {
            world.Player(0, 0, 0, s.radius, s.pose, s.hasShield, s.invulnerable, 0, s.starMode01,
                         s.shieldInvincibleRemaining, color);
        });
        return Only<PlayerView>();
    }
    // The top colour is red and the middle one green, so a test can tell the gradient's ends apart
    // by colour.
    void DrawBackground(int from, int to, float blend, float cameraY, Color bottom = Color::Black()) {
        Frame([&] { world.Background({1, 0, 0}, {0, 1, 0}, bottom, from, to, blend, cameraY); });
    }

    // Members are built in this order, so the host exists before the game object is created.
    HeadlessHost host;
    FenkSpriteWorld& world = scenes::AddSpriteWorld(GameObject::Create("Game"));
};

TEST_F(SpriteWorld, ReusesViewsInOrderAndHidesWhatAFrameLeavesOut) {
    // Danger is drawn only for more than three stars, so the frame with three must hide it as well
    // as two stars.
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
    // Five stars and one Danger: the later frames created nothing new.
    EXPECT_EQ(world.Owner().ChildCount(), 6);
}

TEST_F(SpriteWorld, PrewarmsOnceAndShowsNothing) {
    world.Prewarm(16, 64);
    world.Prewarm(10, 10);
    // 16 and 64 make 80; the second call adds nothing to that.
    EXPECT_EQ(world.Owner().ChildCount(), 80);
    EXPECT_THAT(Shown<Renderer>(), IsEmpty());
}

TEST_F(SpriteWorld, AFrameEndedBeforeAnyBeganLeavesNothing) {
    world.End();
    EXPECT_EQ(world.Owner().ChildCount(), 0);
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
    // The shake of (3, 2) moves (10, 0) to (13, 2), and flipping the height gives 844 - 2 = 842.
    EXPECT_THAT(PlaceOf(dots[0]), IsAbout(13, 842));
    EXPECT_THAT(SizeOf(dots[0]), IsAbout(10, 5));
    // A quarter of Pi is 45 degrees; the flipped axis turns it into -45, read back as 315.
    EXPECT_NEAR(dots[0]->GetTransform().LocalAngle(), 315, 0.01f);
    // The given point lands at 844 - 202 = 642. The line reaches from 20 above it to 50 below, so
    // it is 70 long with its centre at 627.
    EXPECT_THAT(PlaceOf(dots[1]), IsAbout(103, 627));
    EXPECT_THAT(SizeOf(dots[1]), IsAbout(3, 70));
    // Two washes in one frame share a single piece, and the later colour wins.
    EXPECT_EQ(dots[2]->GetColor(), Color::White());
}

TEST_F(SpriteWorld, FallsBackOrDrawsNothingWithoutATemplate) {
    // Must come before the first draw, so that no view has yet been made from these templates.
    world.assets.chronoHazardPrefab = world.assets.vacuumPrefab = world.assets.playerPrefab = {};
    Frame([&] {
        world.ChronoHazard(0, 0, Pi / 2, 50, 0, 0);
        world.PowerupVacuum(0, 0, 12, 0);
        world.RaceRacer(0, Player{}, 0, TendrioColor::Pink);
        world.RaceGhost(3, {});
        world.RaceGhost(-1, {});
    });
    // Only the chrono hazard and the vacuum leave a child, as a meteor and as a tinted shield. The
    // racer and the ghosts numbered 3 and -1 add none.
    EXPECT_EQ(world.Owner().ChildCount(), 2);
    EXPECT_NEAR(Only<MeteorView>().GetTransform().LocalAngle(), 270, 0.01f);
    EXPECT_EQ(Only<PowerupView>().body->GetSprite()->Name(), "shield");
    EXPECT_EQ(Only<PowerupView>().body->GetColor(), FenkSpriteWorld::VacuumTint(0, 0, 1));
}

TEST_F(SpriteWorld, RacersLieUnderTheHeroAndLoseTheirRopeWhenDead) {
    Player racer{.x = 50, .y = 1100, .attached = std::make_shared<Anchor>(Anchor{.x = 80, .y = 1010}), .alive = true};
    const auto draw = [&] { world.RaceRacer(1, racer, 1000, TendrioColor::Green); };
    Frame(draw);
    // With the camera at 1000, the anchor is 10 and the racer 100 below the top edge, giving 834
    // and 744. The anchor end comes first.
    EXPECT_THAT(Only<RopeView>().core->Positions(), ElementsAre(IsAbout(80, 834), IsAbout(50, 744)));
    EXPECT_EQ(Only<RopeView>().core->SortingOrder(), Layers::Rope);

    // The anchor stays attached, so it is death alone that removes the rope.
    racer.alive = false;
    Frame(draw);
    EXPECT_THAT(Shown<RopeView>(), IsEmpty());
    EXPECT_EQ(Only<PlayerView>().body->GetSprite()->Name(), "tendrio-green-dead");
    EXPECT_EQ(Only<PlayerView>().body->SortingOrder(), Layers::Player - 5);
}

TEST_F(SpriteWorld, EverySkinHasEveryPoseAndAnIcon) {
    // Both lists are indexed by enumerator value, so they must keep the order of the enums. A new
    // skin or pose needs its name at the matching place.
    constexpr std::array Skins{"blue", "orange", "pink", "green", "silver", "yellow"};
    constexpr std::array Poses{"normal", "attached", "stunned", "dead", "sleeping"};
    for (const TendrioColor color : AllTendrioColors) {
        EXPECT_NE(Sprite::LoadResource(TendrioSkinCatalog::GetSkin(color).icon), nullptr)
            << Skins[static_cast<int>(color)];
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

    // No shield is set here: the ring appears because of the remaining invincibility and takes the
    // star colour.
    const PlayerView& hero = DrawHero({.radius = 13, .starMode01 = 1, .shieldInvincibleRemaining = 2});
    EXPECT_EQ(hero.shieldRing->GetColor(), hero.starColor.WithAlpha(0.85f));

    DrawHero({.pose = PlayerPose::Sleeping});
    EXPECT_TRUE(Piece("Player/Zzz2")->Enabled());
    EXPECT_FALSE(hero.sparks[0]->Enabled());
    // Going straight from one pose to the other shows that each pose also switches off the pieces
    // of the one before.
    DrawHero({.pose = PlayerPose::Stunned});
    EXPECT_FALSE(Piece("Player/Zzz2")->Enabled());
    EXPECT_TRUE(hero.sparks[0]->Enabled());
    EXPECT_FALSE(hero.shieldRing->Enabled());
}

TEST_F(SpriteWorld, GhostShowsItsRopeOnlyAliveAndInView) {
    // The rope is requested in each case, so only the two flags can account for its absence. The
    // off-screen case comes last because the arrow is checked after the loop.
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
    // Switches on the candidate ring and the hit overlay, so that the later frames have something
    // to clear.
    Frame([&] {
        world.Anchor(0, 0, 0, 4, false, true, 0);
        world.Cloud(0, 0, 100, 40, 0, 0.5f);
    });
    const AnchorView& anchor = Only<AnchorView>();
    EXPECT_TRUE(anchor.candidateRing->Enabled());
    EXPECT_TRUE(Only<CloudView>().hitOverlay->Enabled());

    // The variant is the remainder of the id's magnitude by three: -4 gives 1 and 3 gives 0. The
    // smallest int has no positive counterpart in int; its magnitude 2147483648 leaves 2. A plain
    // remainder of a negative id could be negative and index outside the variants.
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

TEST_F(SpriteWorld, AHiddenPickupReturnsToItsTemplatePose) {
    Frame([&] { world.PowerupGem(0, 0, 9, 0); });
    // Hides the gem, which puts it back into the template pose; the values read next are the
    // reference for the rest of the test.
    Frame([] {});
    // The view is inactive by now, so the default search would not find it.
    const PowerupView& gem = Only<PowerupView>(Search::IncludeInactive);
    const Vector3 templateScale = gem.body->GetTransform().LocalScale();
    const Quaternion templateTurn = gem.spinGroup->LocalRotation();

    // A different time and size move the gem away from its template pose. Without that, the final
    // comparison would prove nothing.
    Frame([&] { world.PowerupGem(0, 0, 30, 1); }, 2);
    EXPECT_NE(gem.body->GetTransform().LocalScale(), templateScale);
    EXPECT_NE(gem.spinGroup->LocalRotation(), templateTurn);
    Frame([] {});
    EXPECT_EQ(gem.body->GetTransform().LocalScale(), templateScale);
    EXPECT_EQ(gem.spinGroup->LocalRotation(), templateTurn);
}

TEST_F(SpriteWorld, ARopeTakesOnlyTheColoursThatChange) {
    // Reads the colour from a separate copy of the template, untouched by any drawing.
    const Color templateCore = world.assets.ropePrefab.Instantiate().GetComponent<RopeView>()->core->StartColor();
    Frame([&] { world.Rope(0, 0, 10, 10, Color::Clear(), Color::Clear()); });
    const RopeView& rope = Only<RopeView>();
    EXPECT_EQ(rope.core->StartColor(), templateCore) << "the first colours are taken to be there already";

    constexpr Color Core{1, 0, 0}, Halo{0, 0, 1, 0.5f}, Marked{0, 1, 0};
    Frame([&] { world.Rope(0, 0, 10, 10, Core, Halo); });
    EXPECT_EQ(rope.core->EndColor(), Core);
    EXPECT_EQ(rope.halo->StartColor(), Halo);
    // Changes the line behind the view's back. If the next frame pushed the same colours again,
    // this mark would be lost.
    rope.core->SetColor(Marked);
    Frame([&] { world.Rope(0, 0, 10, 10, Core, Halo); });
    EXPECT_EQ(rope.core->StartColor(), Marked) << "an unchanged colour is not pushed again";
    // Only a colour that differs from the last one pushed reaches the line, and it then replaces
    // the mark.
    Frame([&] { world.Rope(0, 0, 10, 10, Halo, Halo); });
    EXPECT_EQ(rope.core->StartColor(), Halo);
}

TEST_F(SpriteWorld, FarTilesAlternateWithoutAJumpInBothDirections) {
    // The far layer moves 0.08 per unit of camera travel, so 10550 units shift it by one view
    // height: 10550 * 0.08 = 844.
    constexpr float Period = 10550;
    for (int wraps = -3; wraps <= 3; ++wraps) {
        // Comparing with zero also works for negative wraps, where the remainder of an odd number
        // is -1.
        const char* expected = wraps % 2 == 0 ? "far-a" : "far-b";
        // One unit before the wrap the second tile is centred, one unit after it the first. Both
        // must show the same picture, 0.16 apart, or the change of tile would be seen as a jump.
        for (const auto [nudge, tile] :
             {std::pair{-1.0f, "Background/BiomeTo/Far2"}, {1.0f, "Background/BiomeTo/Far1"}}) {
            DrawBackground(0, 0, 1, Period * static_cast<float>(wraps) + nudge);
            EXPECT_THAT(PlaceOf(Piece(tile)), IsAbout(195, 422 + 0.08f * nudge)) << wraps;
            EXPECT_EQ(Piece(tile)->GetSprite()->Name(), expected) << wraps;
        }
    }
}

TEST_F(SpriteWorld, EachBiomeOfACrossFadeHasSeventeenTilesOnItsOwnOrders) {
    DrawBackground(0, 1, 0.5f, 0);
    // The two groups interleave: one uses orders -109, -107 and -105, the other -108, -106 and
    // -104. Each layer of the incoming biome so lies just over the same layer of the outgoing one.
    for (const auto [group, farOrder] : {std::pair{"BiomeFrom", -109}, {"BiomeTo", -108}}) {
        std::map<int, int> tilesByOrder;
        // Inactive tiles are included because the count is about what exists, not what is in view.
        for (const SpriteRenderer* tile : world.Owner()
                                              .Find(std::string("Background/") + group)
                                              ->GetComponentsInChildren<SpriteRenderer>(Search::IncludeInactive)) {
            ++tilesByOrder[tile->SortingOrder()];
        }
        // The map is sorted by order, so the pairs come from back to front: 3 + 6 + 8 = 17.
        EXPECT_THAT(tilesByOrder, ElementsAre(Pair(farOrder, 3), Pair(farOrder + 2, 6), Pair(farOrder + 4, 8)))
            << group;
    }
}

TEST_F(SpriteWorld, WallsAndDecorationScrollAcrossTheTopOfTheShaftWithoutAJump) {
    // Walls move 0.16 per unit, so 5275 units of camera travel bring them round by one view
    // height.
    constexpr float WallPeriod = 844 / 0.16f;
    struct Case {
        float cameraY;
        const char* tile;
        float drawnY;
    };
    // Around camera height 0 the walls stand at 422 and shift by 0.16 per unit, while the
    // decoration stands at 614 and shifts by 0.22. The third row is one whole period higher and
    // must match the first.
    for (const Case c : {Case{1, "WallL1", 422.16f},
                         {-1, "WallL2", 421.84f},
                         {1 - WallPeriod, "WallR1", 422.16f},
                         {1, "DecorL1", 614.22f},
                         {-1, "DecorR2", 613.78f}}) {
        DrawBackground(0, 0, 1, c.cameraY);
        const SpritePiece tile = Piece(std::string("Background/BiomeTo/") + c.tile);
        EXPECT_NEAR(PlaceOf(tile).y, c.drawnY, 0.02f) << c.tile << " at " << c.cameraY;
        EXPECT_TRUE(tile->Enabled()) << c.tile << " at " << c.cameraY;
    }
}

TEST_F(SpriteWorld, CrossFadesBiomesAndRepaintsTheGradientOnlyOnAChange) {
    // Counts a hidden wall as alpha 0, since its renderer may still hold the colour of an earlier
    // frame.
    const auto alphaOf = [&](const std::string& group) {
        const SpritePiece wall = Piece("Background/" + group + "/WallL1");
        return wall->IsActiveAndEnabled() ? wall->GetColor().a : 0;
    };
    struct Case {
        int from, to;
        float blend, fromAlpha, toAlpha;
    };
    // A blend of 0.25 splits into 0.75 and 0.25. With the same biome on both sides only the second
    // group is drawn, at full strength whatever the blend. Biomes -1 and 5 draw nothing.
    for (const Case c : {Case{0, 1, 0.25f, 0.75f, 0.25f}, {2, 2, 0.25f, 0, 1}, {3, 4, 1, 0, 1}, {-1, 5, 0.5f, 0, 0}}) {
        DrawBackground(c.from, c.to, c.blend, 0);
        EXPECT_EQ(alphaOf("BiomeFrom"), c.fromAlpha);
        EXPECT_EQ(alphaOf("BiomeTo"), c.toAlpha);
    }

    const Texture& gradient = *Piece("Background/Gradient")->GetSprite()->GetTexture();
    const auto revision = gradient.Revision();
    // The biomes and the camera do not matter here: the three colours are those of the frames
    // before, so the texture is left alone.
    DrawBackground(0, 0, 1, 0);
    EXPECT_EQ(gradient.Revision(), revision);
    DrawBackground(0, 0, 1, 0, {0, 0, 1});
    // Row 13 has purely the bottom colour and row 82 purely the top one, so rows count from the
    // bottom.
    EXPECT_EQ(gradient.Pixel(0, 13), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(gradient.Pixel(0, 82), (Color32{255, 0, 0, 255}));
}

TEST_F(SpriteWorld, ElectricHitIsOverBeforeTheDriverRemovesIt) {
    const auto systems =
        Resources::Load<Template>("Hit_electric")->Instantiate().GetComponentsInChildren<ParticleSystem>();
    // Without this the loops below would pass on an empty list.
    ASSERT_FALSE(systems.empty());
    host.Step(2);
    for (const ParticleSystem* system : systems) EXPECT_GT(system->ParticleCount(), 0);
    host.Advance(2.4f);
    for (const ParticleSystem* system : systems) EXPECT_FALSE(system->IsPlaying());
}

TEST_F(SpriteWorld, AChronoHazardStandsUprightAndGlowsAsItRewinds) {
    const auto draw = [&](float hitFlash) -> ChronoHazardView& {
        // Passes a turn of 1.2, which the hourglass must ignore to stay upright.
        Frame([&] { world.ChronoHazard(100, 200, 1.2f, 40, 0, hitFlash); });
        return Only<ChronoHazardView>();
    };
    ChronoHazardView& glass = draw(0);
    const Vector2 natural = glass.body->GetSprite()->Size();
    EXPECT_NEAR(glass.GetTransform().LocalAngle(), 0, 1e-4f);
    EXPECT_THAT(glass.GetTransform().Position(), IsAbout(100, 644));
    // The height is fixed at 92 for a radius of 40, and the width follows from the sprite's own
    // proportions.
    EXPECT_THAT(SizeOf(glass.body), IsAbout(92 * natural.x / natural.y, 92));
    EXPECT_THAT(SizeOf(glass.glow), IsAbout(59, 59));
    EXPECT_EQ(glass.glow->GetColor(), glass.glowColor.WithAlpha(0.035f));
    EXPECT_EQ(glass.body->GetColor(), Color::White());

    // The flash enlarges the glow from 59 to 65, turns it from its own colour to white and tints
    // the body red.
    draw(0.5f);
    EXPECT_THAT(SizeOf(glass.glow), IsAbout(65, 65));
    EXPECT_EQ(glass.glow->GetColor(), (Color{1, 1, 1, 0.2f}));
    EXPECT_EQ(glass.body->GetColor(), (Color{1, 0.55f, 0.55f, 0.98f}));

    for (const auto [alpha, glows] : {std::pair{0.001f, false}, {0.002f, true}}) {
        // Changed on the live view, so it takes effect with the next draw. The glow is switched
        // off at 0.001 and on at 0.002.
        glass.glowAlpha = alpha;
        draw(0);
        EXPECT_EQ(glass.glow->Enabled(), glows) << alpha;
    }
}

TEST_F(SpriteWorld, ASteadyFrameAllocatesNothing) {
    // Made outside the measured part, so creating the shared anchor is not counted.
    const Player racer{.x = 50, .y = 300, .attached = std::make_shared<Anchor>(Anchor{.x = 80}), .alive = true};
    const auto play = [&] {
        for (int frame = 0; frame < 10; ++frame) {
            const float t = static_cast<float>(frame) / 10;
            Frame(
                [&] {
                    world.Background({t, 0, 0}, {}, {}, 0, 1, t, 900 * t);
                    world.Player(0, 0, t, 13, static_cast<PlayerPose>(frame % 5), true, false, 0, t, 0,
                                 TendrioColor::Pink);
                    // Leaves only this frame's drawing. Even frames show just the background and
                    // the hero, so the other views are hidden and shown again by turns, which must
                    // not allocate either.
                    if (frame % 2 == 0) return;
                    world.Rope(0, 0, t, t);
                    world.Cloud(0, 0, 100, 40, 0, t);
                    world.PowerupGem(0, 0, 9, 0);
                    world.Anchor(0, 0, t, frame, false, true, t);
                    world.Ghost({.onScreen = frame > 5, .ropeVisible = true});
                    world.RivalLine(300, 1, 1, 43, 250, 304, 42);
                    world.TrailDot(0, 0, 5, {}, false);
                    world.Danger(t);
                    world.Dressing(frame % 5, 10, 20, t, 3, {}, 1);
                    world.SpeedLine(10, 20, 30, 2, t);
                    world.Meteor(0, 0, t, 30, 0, t);
                    world.ChronoHazard(0, 0, t, 50, 0, t);
                    world.Star(0, 0, t);
                    world.PowerupShield(0, 0, 9, t);
                    world.PowerupBottle(0, 0, 9, t);
                    world.PowerupVacuum(0, 0, 9, t);
                    world.PowerupStarBomb(0, 0, 9, t);
                    world.Particle(0, 0, 2, {}, t);
                    // The odd frames 1, 3, 5, 7 and 9 give 1, 0, 2, 1 and 0, so each of the three
                    // slots is used.
                    world.RaceRacer(frame % 3, racer, t, TendrioColor::Green);
                    world.RaceGhost(frame % 3, {.onScreen = true});
                    world.Wash(Color::Clear());
                },
                t);
        }
    };
    // The first pass creates the views and shows that the counter registers allocations. The
    // second repeats the same frames, so by then what they need must already exist.
    ASSERT_GT(CountAllocations(play), 0);
    EXPECT_EQ(CountAllocations(play), 0);
}

} // namespace
} // namespace tendrio::game
