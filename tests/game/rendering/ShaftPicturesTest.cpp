/*
 * Compares what is drawn with what hits. A hazard is drawn into a screenshot, then two walks go
 * outward from its centre in chosen directions: one over the pixels, one asking the hazard whether
 * a tiny player touches it. The two distances may differ by little. The last test instead fills a
 * frame with sprites and post-processing, repeats it until it has settled, and then counts
 * allocations, draw calls and texture uploads.
 */
#include <functional>

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "game/core/biomes/BiomeCatalog.h"
#include "game/core/level/DeterministicRng.h"
#include "game/core/level/hazards/ChronoHazard.h"
#include "game/core/level/hazards/CloudHazard.h"
#include "game/core/level/hazards/MeteorHazard.h"
#include "game/core/sim/Player.h"
#include "game/rendering/FenkSpriteWorld.h"
#include "game/rendering/views/HazardViews.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/OffscreenRenderer.h"
#include "platform/graphics/PostProcessVolume.h"
#include "platform/graphics/Screen.h"
#include "platform/graphics/Screenshot.h"
#include "platform/host/HeadlessHost.h"
#include "scenes/world/SpriteWorld.h"
#include "tests/main/Allocations.h"

namespace tendrio::game {
namespace {

// Sizes the screen and turns canvas positions into pixels in DrawnReach, so both must use the same
// value. At 2, DrawnReach's half-unit step is one pixel along an axis.
constexpr int PixelsPerUnit = 2;

/// The shaft drawn through the renderer on a screen where a canvas unit is two pixels.
class ShaftPictures : public testing::Test {
protected:
    ShaftPictures() {
        Screen::SetSize(static_cast<int>(Canvas::ViewW) * PixelsPerUnit,
                        static_cast<int>(Canvas::ViewH) * PixelsPerUnit);
        // The orthographic size is half the visible height, so the camera, centred on the canvas,
        // fits the canvas height to the screen. DrawnReach relies on this to find a canvas point's
        // pixel.
        camera.SetOrthographicSize(Canvas::ViewH / 2);
        camera.GetTransform().SetPosition({Canvas::Centre.x, Canvas::Centre.y, -10});
    }

    /// The hazards' pictures on black, without their glows. Draws the frame twice, so that the views made in the first
    /// have their glows put out for the second.
    Screenshot Draw(const std::function<void()>& draw) {
        for (int pass = 0; pass < 2; ++pass) {
            world.Begin(0, 0, 0);
            draw();
            world.End();
            for (auto* view : world.Owner().GetComponentsInChildren<CloudView>()) view->glowAlpha = 0;
            for (auto* view : world.Owner().GetComponentsInChildren<MeteorView>()) view->glowAlpha = 0;
            for (auto* view : world.Owner().GetComponentsInChildren<ChronoHazardView>()) view->glowAlpha = 0;
        }
        return Screenshot::Take();
    }

    /// Canvas units from `centre` to the farthest plainly lit pixel in that direction.
    static float DrawnReach(const Screenshot& shot, Vector2 centre, Vector2 toward) {
        // Out of 255, compared with the brightest channel: {120, 0, 0} counts as lit, {110, 110,
        // 110} does not.
        constexpr int Lit = 110;
        float reach = 0;
        // The last lit sample wins, so dark gaps inside a picture do not end the walk. With
        // nothing lit the result is 0, and leaving the screen keeps what was found so far.
        for (float r = 0; r < 150; r += 0.5f) {
            const Vector2 at = centre + toward * r;
            // Canvas y grows downward and the screenshot's rows are counted the other way, hence
            // the flip. An x of 195 becomes column 390.
            const int x = RoundToInt(at.x * PixelsPerUnit), y = RoundToInt((Canvas::ViewH - at.y) * PixelsPerUnit);
            if (x < 0 || y < 0 || x >= shot.Width() || y >= shot.Height()) break;
            const Color32 pixel = shot.Pixel(x, y);
            if (std::max({pixel.r, pixel.g, pixel.b}) > Lit) reach = r;
        }
        return reach;
    }

    /// Canvas units from `centre` to where a point stops touching.
    static float HitReach(Vector2 centre, Vector2 toward, const std::function<bool(const Player&)>& touches) {
        // Nearly a point, so that the hazard's own outline is measured and not that outline
        // widened by a player's body.
        Player point{.radius = 0.01f};
        float reach = 0;
        // Ends at the first miss, unlike DrawnReach, which looks past gaps. The result is the
        // first step that does not touch: 0 if the centre misses, 150 if no step does.
        for (; reach < 150; reach += 0.25f) {
            point.x = centre.x + toward.x * reach;
            point.y = centre.y + toward.y * reach;
            if (!touches(point)) break;
        }
        return reach;
    }

    /// In each of `degrees` (canvas angles, clockwise from the right) nothing hits beyond the picture, and its
    /// harmless rim is narrow.
    static void ExpectDrawnAsItHits(const Screenshot& shot, Vector2 centre, std::initializer_list<float> degrees,
                                    const std::function<bool(const Player&)>& touches, const std::string& what) {
        // The rim is the drawn reach less the hit reach. Drawn to 34.5 and hitting to 30 gives 4.5
        // and passes; drawn to 30 and hitting to 33.5 gives -3.5, a hit too far outside the
        // picture, and fails.
        constexpr float MostHitOutside = 3, WidestRim = 8;
        for (const float angle : degrees) {
            const Vector2 toward{std::cos(angle * Deg2Rad), std::sin(angle * Deg2Rad)};
            const float rim = DrawnReach(shot, centre, toward) - HitReach(centre, toward, touches);
            EXPECT_GE(rim, -MostHitOutside) << what << " at " << angle << " degrees";
            EXPECT_LE(rim, WidestRim) << what << " at " << angle << " degrees";
        }
    }

    HeadlessHost host;
    Camera& camera = GameObject::Create("Camera").AddComponent<Camera>();
    FenkSpriteWorld& world = scenes::AddSpriteWorld(GameObject::Create("Game"));
};

TEST_F(ShaftPictures, AMeteorIsDrawnAsLargeAsItKills) {
    for (const auto [outerRadius, seed] : {std::pair{29.0f, 1}, {36.0f, 2}}) {
        MeteorHazard rock;
        rock.x = 195;
        rock.y = 422;
        rock.outerRadius = outerRadius;
        rock.coreRadius = 0.6f * outerRadius;
        DeterministicRng rng(seed);
        // Rolled before drawing, so that the picture, the angles and the hit test all see the same
        // rock. The fixed seeds repeat the same two shapes in each run.
        rock.RollShape(rng);
        const Screenshot shot = Draw([&] { world.Meteor(rock.x, rock.y, rock.rotation, rock.outerRadius, 0, 0); });
        // Along its spikes, which the picture turns with the rock.
        const float spike = rock.rotation * Rad2Deg;
        ExpectDrawnAsItHits(
            shot, {rock.x, rock.y}, {spike, spike + 80, spike + 160, spike + 240, spike + 320},
            [&](const Player& p) { return rock.Touches(p); }, fmt::format("radius {}", outerRadius));
    }
}

TEST_F(ShaftPictures, AChronoHazardIsDrawnAsLargeAsItRewinds) {
    ChronoHazard glass;
    glass.x = 195;
    glass.y = 422;
    const Screenshot shot = Draw([&] { world.ChronoHazard(glass.x, glass.y, 0, glass.outerRadius, 0, 0); });
    ExpectDrawnAsItHits(
        shot, {glass.x, glass.y}, {0, 35, 90, 145, 180, 270}, [&](const Player& p) { return glass.Touches(p); },
        "an hourglass");
}

TEST_F(ShaftPictures, ACloudIsDrawnAsLargeAsItStuns) {
    // The angles below run clockwise, so 225 to 315 point up and 0 and 180 to the sides. Straight
    // down, 90, is left out.
    for (const auto [width, height] : {std::pair{82.0f, 40.0f}, {112.0f, 52.0f}}) {
        CloudHazard cloud;
        cloud.x = 195;
        cloud.y = 422;
        cloud.width = width;
        cloud.height = height;
        const Screenshot shot = Draw([&] { world.Cloud(cloud.x, cloud.y, width, height, 0, 0); });
        // Its bolts hang below it and harm nobody.
        ExpectDrawnAsItHits(
            shot, {cloud.x, cloud.y}, {0, 180, 225, 270, 315}, [&](const Player& p) { return cloud.Touches(p); },
            fmt::format("{} wide", width));
    }
}

TEST_F(ShaftPictures, ABusyFrameWithThePostPassTakesFewDrawCallsAndAllocatesNothing) {
    camera.SetRenderPostProcessing(true);
    GameObject::Create("Post").AddComponent<PostProcessVolume>().SetProfile(std::make_shared<PostProfile>(PostProfile{
        .bloom = Bloom{.threshold = 0.9f, .intensity = 1.2f, .scatter = 0.7f},
        .colorAdjustments = ColorAdjustments{.postExposure = 0.1f, .contrast = 15, .saturation = 20},
        .vignette = Vignette{.intensity = 0.28f, .smoothness = 0.45f, .color = {0, 0, 0.05f, 1}},
    }));
    const auto [top, middle, bottom] = BiomeCatalog::BuildDefaults().Palettes.at(1).background;
    const Player racer{
        .x = 250, .y = 760, .attached = std::make_shared<Anchor>(Anchor{.x = 300, .y = 650}), .alive = true};
    world.Prewarm(160, 640);
    OffscreenRenderer& renderer = OffscreenRenderer::Shared();
    FrameCounters counters;
    // Builds the frame up to Compose and leaves Draw to the caller, so that allocations are
    // counted without the drawing itself. At t = 0.4 the background's last two arguments are
    // Repeat(0.4, 1) = 0.4 and 4000 * 0.4 = 1600.
    const auto frame = [&](float t) {
        world.Begin(0, 0, t);
        world.Background(top, middle, bottom, 0, 1, Repeat(t, 1), 4000 * t);
        for (int i = 0; i < 60; ++i) world.Dressing(i % 5, 20.0f + 6 * i, 14.0f * i, t, 2, Color::White(), 0.2f);
        for (int i = 0; i < 6; ++i) world.SpeedLine(40.0f + 60 * i, 100, 60, 2, 0.3f);
        world.RivalLine(95, 1, 1, 250, 72, 110, 30);
        world.Cloud(105, 390, 100, 46, t, 0);
        world.Meteor(300, 620, t, 33, 0, 0);
        world.ChronoHazard(110, 712, 0, 52, 0, 0);
        for (int i = 0; i < 12; ++i) world.Star(30.0f + 30 * i, 470, i);
        world.PowerupGem(52, 535, 9, t);
        world.PowerupShield(123, 535, 11, t);
        world.PowerupBottle(195, 535, 12, t);
        world.PowerupVacuum(267, 535, 12, t);
        world.PowerupStarBomb(338, 535, 13, t);
        for (int i = 0; i < 5; ++i) world.Anchor(60.0f + 70 * i, 150 + 50.0f * (i % 2), t, i, i == 0, i == 2, 0.5f);
        world.Rope(60, 150, 228, 262, TendrioColor::Blue);
        for (int i = 0; i < 20; ++i) world.TrailDot(228 - 4.0f * i, 262 + 5.0f * i, 10, Color::White(), false);
        world.Player(228, 262, t, 13, PlayerPose::Attached, true, false, 0, 0, 0, TendrioColor::Blue);
        world.RaceRacer(0, racer, 0, TendrioColor::Pink);
        world.Ghost({.onScreen = true, .x = 150, .sy = 300, .playerRadius = 13, .ropeVisible = true, .ax = 60});
        for (int i = 0; i < 120; ++i) world.Particle(5.0f + 3 * i, 300 + 2.0f * i, 2, Color::White(), 0.7f);
        world.Danger(0.5f);
        world.End();
        host.Step();
        renderer.Compose();
    };
    // Three frames, drawn in full, let first-use allocations and texture uploads happen before
    // anything is counted.
    for (int i = 0; i < 3; ++i) {
        frame(0.1f * static_cast<float>(i));
        renderer.Draw();
    }
    EXPECT_EQ(CountAllocations([&] { frame(0.4f); }), 0);
    counters = renderer.Draw();
    RecordProperty("drawCalls", counters.drawCalls);
    // The loops alone put 60 + 6 + 12 + 5 + 20 + 120 = 223 items into the frame, so the limit
    // holds only if many of them share a draw call.
    EXPECT_LE(counters.drawCalls, 20);
    EXPECT_EQ(counters.textureUploads, 0);
}

} // namespace
} // namespace tendrio::game
