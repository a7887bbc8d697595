/*
 * Draws small scenes through a camera and checks pixels, and in places frame counters, against
 * values worked out by hand. The tests go from sorting, blending, camera and sprite shapes to the
 * post pass, then to layers that stand still and are laid as one picture, and end with the cost of
 * a thousand sprites. Where a test needs the counters, it composes and draws with the shared
 * OffscreenRenderer itself; elsewhere a screenshot does that. Pictures are kept from frame to
 * frame, so those tests draw several frames before they judge.
 */
#include <algorithm>

#include "platform/graphics/LineRenderer.h"
#include "platform/graphics/OffscreenRenderer.h"
#include "platform/graphics/Overlay.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/scene/Resources.h"
#include "tests/main/Allocations.h"
#include "tests/platform/graphics/Stage.h"

namespace tendrio {
namespace {

using WorldDrawing = Stage;
using PostPass = Stage;
constexpr Color Black = Color::Black();

TEST_F(WorldDrawing, HigherOrderLiesOnTopAndTiesKeepTheOrderOfCreation) {
    auto& first = AddSquare({50, 50}, 20, Red);
    auto& second = AddSquare({50, 50}, 20, Green);
    AddSquare({50, 50}, 20, Blue).SetSortingOrder(-1);
    // Hiding and showing must not count as a new creation: green, made second, still lies over
    // red.
    first.SetActive(false);
    first.SetActive(true);
    EXPECT_THAT(PixelAt(50, 50), Shows(Green));

    first.SetSortingOrder(1);
    EXPECT_THAT(PixelAt(50, 50), Shows(Red));

    first.SetEnabled(false);
    second.Owner().Destroy();
    host.Step();
    EXPECT_THAT(PixelAt(50, 50), Shows(Blue));
}

TEST_F(WorldDrawing, AlphaCoversAndAdditiveAdds) {
    AddSquare({100, 50}, 200, Red);
    AddSquare({50, 50}, 20, Blue.WithAlpha(0.5f));
    AddSquare({150, 50}, 20, Blue.WithAlpha(0.5f)).SetBlend(BlendMode::Additive);
    // Alpha keeps half of the red under half of the blue; additive keeps all the red and adds the
    // blue's half.
    EXPECT_THAT(PixelAt(50, 50), Shows(Color{0.5f, 0, 0.5f}));
    EXPECT_THAT(PixelAt(150, 50), Shows(Color{1, 0, 0.5f}));
}

TEST_F(WorldDrawing, TheCameraZoomsAndRollsAtAnyResolution) {
    AddSquare({245, 422}, 4, Red);
    camera.SetOrthographicSize(211);
    // The square is 50 units right of the camera. At half the size a unit takes 2 pixels, so it
    // lands at 195 + 100.
    EXPECT_THAT(PixelAt(295, 422), Shows(Red));

    camera.GetTransform().SetLocalAngle(90);
    Screen::SetSize(780, 1688);
    // A camera rolled by 90 degrees sees the right-hand square below its centre. At 4 pixels a
    // unit that is 844 - 200 = 644.
    EXPECT_THAT(PixelAt(390, 644), Shows(Red));
}

TEST_F(WorldDrawing, SlicedKeepsItsBorderAndTiledRepeatsItsMiddle) {
    const auto stripes = MakeTexture(16, 4, [](int x, int) { return x < 4 || x >= 12 ? Red : x < 8 ? Green : Blue; });
    auto& bar = Add<SpriteRenderer>({100, 100});
    bar.SetSprite(Sprite::Create(stripes, {.pivot = {0, 0}, .pixelsPerUnit = 1, .border = {4, 0, 4, 0}}));
    bar.SetSize({100, 10});
    const auto expectRow = [](std::initializer_list<std::pair<int, Color>> row) {
        const Screenshot shot = Screenshot::Take();
        // Row 102 crosses the bar both at the sprite's own height of 4 and at the set height of
        // 10.
        for (const auto& [x, color] : row) EXPECT_THAT(shot.Pixel(100 + x, 102), Shows(color)) << "at " << x;
    };
    // The size that was set has no effect in the default mode: the sprite stays 16 wide.
    expectRow({{-1, Black}, {15, Red}, {16, Black}});

    bar.SetDrawMode(SpriteDrawMode::Sliced);
    // The borders keep 4 units each and the middle stretches over the 92 between them, green up to
    // 50 and blue up to 96.
    expectRow({{3, Red}, {15, Green}, {80, Blue}, {96, Red}, {100, Black}});

    bar.SetDrawMode(SpriteDrawMode::Tiled);
    // The middle repeats every 8 units from 4 on. At 89, 85 % 8 = 5 falls in its blue half; 92 is
    // eleven and a half repeats, so the last one stops after its green.
    expectRow({{3, Red}, {5, Green}, {9, Blue}, {13, Green}, {89, Blue}, {95, Green}, {96, Red}});

    // Narrower than the two borders together, which then have to share the 4 units without
    // reaching past them.
    bar.SetSize({4, 10});
    expectRow({{0, Red}, {3, Red}, {4, Black}});
}

TEST_F(WorldDrawing, ALineHasItsWidthAndShadesFromEndToEnd) {
    auto& line = Add<LineRenderer>({0, 100});
    line.SetPositions({0, 0}, {200, 0});
    line.SetWidthMultiplier(10);
    line.SetColors(Red, Blue);
    const Screenshot shot = Screenshot::Take();
    EXPECT_THAT(shot.Pixel(0, 104), Shows(Red));
    EXPECT_THAT(shot.Pixel(100, 95), Shows(Color{0.5f, 0, 0.5f}));
    EXPECT_THAT(shot.Pixel(100, 105), Shows(Black));

    line.SetPositions({50, 0}, {50, 0});
    EXPECT_THAT(PixelAt(50, 100), Shows(Black));
}

TEST_F(WorldDrawing, ArtIsLoadedByPathAndDrawnUpright) {
    const auto flag = Resources::Load<Sprite>("CountryFlags/PL");
    ASSERT_TRUE(flag);
    EXPECT_EQ(flag->Size(), (Vector2{32, 24}));
    Add<SpriteRenderer>({100, 100}).SetSprite(flag);
    const Screenshot shot = Screenshot::Take();
    // Centred on (100, 100), the flag covers x from 84 to 116 and y from 88 to 112, so these are
    // its top left and bottom right pixels, and the next one is outside.
    EXPECT_THAT(shot.Pixel(84, 111), Shows(Color::White()));
    EXPECT_THAT(shot.Pixel(115, 88), Shows(Color::Rgb(0xdc143c)));
    EXPECT_THAT(shot.Pixel(116, 88), Shows(Black));

    int flags = 0;
    for (char first = 'A'; first <= 'Z'; ++first) {
        for (char second = 'A'; second <= 'Z'; ++second) {
            flags += Sprite::LoadResource(std::string("CountryFlags/") + first + second) != nullptr;
        }
    }
    EXPECT_EQ(flags, 250) << "The ISO countries and Kosovo";
}

TEST_F(PostPass, BrightThingsGlowAndDimOnesAndTheOverlayDoNot) {
    AddSquare({100, 400}, 40, Color::White());
    AddSquare({300, 400}, 40, {0.5f, 0.5f, 0.5f});
    const Overlay overlay([](DrawList& list) { list.AddQuad({}, {80, 600, 40, 40}, {}, Color::White()); });
    EnablePostPass().bloom = Bloom{.intensity = 1.2f};
    const Screenshot shot = Screenshot::Take();
    // The white square ends at x = 120, so this reads 4 pixels outside it, then 14.
    EXPECT_GT(shot.Pixel(124, 400).g, 15);
    EXPECT_GT(shot.Pixel(124, 400).g, shot.Pixel(134, 400).g);
    EXPECT_THAT(shot.Pixel(324, 400), Shows(Black));
    EXPECT_THAT(shot.Pixel(124, 620), Shows(Black));
    EXPECT_THAT(shot.Pixel(100, 620), Shows(Color::White()));
}

TEST_F(PostPass, BloomReachesAsFarOnEveryShapeOfScreen) {
    AddSquare({195, 422}, 40, Color::White());
    EnablePostPass().bloom = Bloom{.intensity = 1.2f};
    std::vector<int> nearGlows;
    for (const auto [width, height] : {std::pair{390, 844}, std::pair{780, 1688}, std::pair{1280, 720}}) {
        Screen::SetSize(width, height);
        const Screenshot shot = Screenshot::Take();
        // Set TENDRIO_SHOTS to a folder to keep the shots for looking at; the checks do not
        // change.
        if (const char* folder = std::getenv("TENDRIO_SHOTS"))
            shot.SavePng(std::filesystem::path(folder) / fmt::format("bloom-{}x{}.png", width, height));
        // In world units from the square's right edge, along the row through its middle.
        const auto glowAt = [&](float outside) {
            // The view is 844 units high on each of these screens. On 1280x720 a unit is 0.853
            // pixels, so glowAt(4) reads at 640 + 24 * 0.853, about 660.
            const float pixelsPerUnit = static_cast<float>(height) / 844;
            return shot.Pixel(RoundToInt(static_cast<float>(width) / 2 + (20 + outside) * pixelsPerUnit), height / 2).g;
        };
        const std::string where = fmt::format("on {}x{}", width, height);
        EXPECT_GT(glowAt(4), 15) << where;
        EXPECT_GT(glowAt(4), glowAt(16)) << where;
        EXPECT_THAT(shot.Pixel(width / 2, height / 2), Shows(Color::White())) << where;
        nearGlows.push_back(glowAt(4));
    }
    for (const int glow : nearGlows) EXPECT_NEAR(glow, nearGlows[0], 0.35f * static_cast<float>(nearGlows[0]));
}

TEST_F(PostPass, EachAdjustmentChangesTheWorldItsOwnWay) {
    constexpr Color Clay{0.6f, 0.4f, 0.2f};
    camera.SetBackgroundColor(Clay);
    PostProfile& profile = EnablePostPass();
    EXPECT_THAT(PixelAt(0, 0), Shows(Clay));

    profile = {.colorAdjustments = ColorAdjustments{.saturation = -100}};
    // The weighted brightness, 0.2126 * 0.6 + 0.7152 * 0.4 + 0.0722 * 0.2, is about 0.43.
    EXPECT_THAT(PixelAt(0, 0), Shows(Color{0.43f, 0.43f, 0.43f}));
    profile = {.colorAdjustments = ColorAdjustments{.postExposure = 1}};
    // Twice the light is about 1.37 times the stored value at a gamma of 2.2: 0.6 becomes 0.82.
    EXPECT_THAT(PixelAt(0, 0), Shows(Color{0.82f, 0.55f, 0.27f}));
    profile = {.colorAdjustments = ColorAdjustments{.contrast = 100}};
    // The values fit the curve 3x² - 2x³, which pushes them away from the middle: 0.2 gives 0.12 -
    // 0.016, about 0.1.
    EXPECT_THAT(PixelAt(0, 0), Shows(Color{0.65f, 0.35f, 0.1f}));

    profile = {.vignette = Vignette{.intensity = 0.6f, .smoothness = 0.45f, .color = Blue}};
    EXPECT_THAT(PixelAt(195, 422), Shows(Clay));
    // In the corner the vignette's colour multiplies in full: clay times blue leaves only the 0.2.
    EXPECT_THAT(PixelAt(0, 0), Shows(Color{0, 0, 0.2f}));

    AddSquare({195, 800}, 40, Color::White());
    profile = {.chromaticAberration = ChromaticAberration{1}};
    // The square begins at y = 780. Here red and green already show it, while blue is still the
    // background's 0.2.
    EXPECT_THAT(PixelAt(195, 782), Shows(Color{1, 1, 0.2f}));
}

TEST_F(PostPass, AColourPushedPastFullLiesUnderASettledOverlayAsIfClipped) {
    AddSquare({195, 422}, 900, {1, 0.2f, 0});
    // Brightness is about 0.356, and doubling the distance from it gives red 1.64. Clipped to 1,
    // two shades leave 1 * 0.7 * 0.7 = 0.49; unclipped, it would be 0.81.
    EnablePostPass() = {.colorAdjustments = ColorAdjustments{.saturation = 100}};
    // Two screens of shade, enough to be laid from a picture with the scene.
    const Overlay shade([](DrawList& list) {
        for (int layer = 0; layer < 2; ++layer) list.AddQuad({}, {0, 0, 390, 844}, {}, Color::Black().WithAlpha(0.3f));
    });
    for (int frame = 0; frame < 3; ++frame) {
        // Saturation takes red past 1 and blue below 0, which the shade then dims.
        EXPECT_THAT(PixelAt(195, 422), Shows(Color{0.49f, 0.02f, 0})) << "frame " << frame;
    }
}

/// Three screens of layers, enough to be drawn once and then laid down as one picture, under a square that moves.
class LayersThatStandStill : public Stage {
protected:
    /// A frame as the renderer drew it, and how.
    struct Drawn {
        Screenshot shot;
        FrameCounters counters;
    };

    static Drawn Draw() {
        OffscreenRenderer& renderer = OffscreenRenderer::Shared();
        renderer.Compose();
        const FrameCounters counters = renderer.Draw();
        return {renderer.Read(), counters};
    }

    void AddLayers() {
        // With equal sorting order, the order of creation is the order of the stack, and the
        // square that moves lies on top.
        bottom = &AddSquare({195, 422}, 900, Red);
        middle = &AddSquare({195, 422}, 900, Color::White().WithAlpha(0.5f));
        // A texture of its own, so that repainting it changes this layer and not the others.
        middle->SetSprite(Sprite::Create(wash, {.pixelsPerUnit = 1}));
        top = &AddSquare({195, 422}, 900, Blue.WithAlpha(0.5f));
        mover = &AddSquare({50, 50}, 20, Green);
    }

    /// `patched`: whether the frames after the first lay the picture again only where the square was.
    void ExpectThemToFollowEveryChange(bool patched) {
        AddLayers();
        const auto expectFrames = [&](Vector2 moverAt, Color under, std::string_view step) {
            FrameCounters sum;
            for (int frame = 0; frame < 3; ++frame) {
                mover->GetTransform().SetLocalPosition(moverAt + Vector2{static_cast<float>(frame) * 30, 0});
                const auto [shot, counters] = Draw();
                EXPECT_THAT(shot.Pixel(195, 422), Shows(under)) << step << ", frame " << frame;
                EXPECT_THAT(shot.Pixel(static_cast<int>(moverAt.x) + frame * 30, 50), Shows(Green)) << step;
                // A step of 30 clears the square's side of 20, so its last place must show the
                // layers again.
                if (frame > 0) EXPECT_THAT(shot.Pixel(static_cast<int>(moverAt.x) + frame * 30 - 30, 50), Shows(under));
                sum.stillPicturesMade += counters.stillPicturesMade;
                sum.stillPicturesLaid += counters.stillPicturesLaid;
                sum.stillPatchesLaid += counters.stillPatchesLaid;
            }
            // What was seen came from the picture, which the change made anew, and not from drawing shape by shape.
            EXPECT_GE(sum.stillPicturesMade, 1) << step;
            if (patched) {
                EXPECT_GE(sum.stillPatchesLaid, 1) << step;
            } else {
                EXPECT_GE(sum.stillPicturesLaid, 2) << step;
            }
        };
        expectFrames({50, 50}, Layered, "at first");

        const Color32 black = Color32::From(Color::Black());
        wash->SetPixels(std::span(&black, 1));
        // Half black dims the red to 0.5, then half blue gives (0.25, 0, 0.5).
        expectFrames({50, 50}, {0.25f, 0, 0.5f}, "a texture repainted");

        top->SetColor(Green.WithAlpha(0.5f));
        expectFrames({200, 50}, {0.25f, 0.5f, 0}, "a colour changed");

        bottom->SetActive(false);
        expectFrames({50, 50}, {0, 0.5f, 0}, "a layer hidden");

        camera.SetBackgroundColor(Red);
        expectFrames({50, 50}, {0.25f, 0.5f, 0}, "the background changed");

        mover->SetActive(false);
        EXPECT_THAT(PixelAt(110, 50), Shows(Color{0.25f, 0.5f, 0})) << "the square hidden";
    }

    /// The picture of half the size and then of the size it was, with the square moving all the while.
    void ExpectThemToFollowTheWindow() {
        AddLayers();
        // The picture has to exist at the first size before the window changes.
        for (int frame = 0; frame < 3; ++frame) Draw();
        for (const int scale : {2, 1}) {
            SCOPED_TRACE(scale);
            Screen::SetSize(Screen::DefaultWidth / scale, Screen::DefaultHeight / scale);
            int made = 0;
            for (int frame = 0; frame < 3; ++frame) {
                const float x = 50 + 30 * static_cast<float>(frame);
                mover->GetTransform().SetLocalPosition({x, 50});
                const auto [shot, counters] = Draw();
                made += counters.stillPicturesMade;
                // Ends the method here on a wrong size, before pixels are read at places worked
                // out from it.
                ASSERT_EQ(shot.Width(), Screen::DefaultWidth / scale);
                ASSERT_EQ(shot.Height(), Screen::DefaultHeight / scale);
                const auto at = [&](float unit) { return static_cast<int>(unit) / scale; };
                EXPECT_THAT(shot.Pixel(at(195), at(422)), Shows(Layered)) << "frame " << frame;
                EXPECT_THAT(shot.Pixel(at(x), at(50)), Shows(Green)) << "frame " << frame;
                EXPECT_THAT(shot.Pixel(at(x - 20), at(50)), Shows(Layered)) << "frame " << frame;
                EXPECT_THAT(shot.Pixel(shot.Width() - 1, shot.Height() - 1), Shows(Layered)) << "frame " << frame;
            }
            EXPECT_GE(made, 1) << "the picture is made anew for the new size";
        }
    }

    // Red under half white is (1, 0.5, 0.5); half blue over that is (0.5, 0.25, 0.75).
    static constexpr Color Layered{0.5f, 0.25f, 0.75f};
    std::shared_ptr<Texture> wash = PlainTexture();
    SpriteRenderer* bottom = nullptr;
    SpriteRenderer* middle = nullptr;
    SpriteRenderer* top = nullptr;
    SpriteRenderer* mover = nullptr;
};

TEST_F(LayersThatStandStill, LookAsDrawnOneByOneAndFollowEveryChange) {
    ExpectThemToFollowEveryChange(false);
}

/// The scene keeps the last frame, so only where the square was is the picture laid again.
TEST_F(LayersThatStandStill, AndSoUnderThePostPass) {
    EnablePostPass();
    ExpectThemToFollowEveryChange(true);
}

TEST_F(LayersThatStandStill, FollowTheWindowsSize) {
    ExpectThemToFollowTheWindow();
}

TEST_F(LayersThatStandStill, FollowTheWindowsSizeUnderThePostPass) {
    EnablePostPass();
    ExpectThemToFollowTheWindow();
}

/// Over a world with the post pass, an overlay's card that has settled is laid in the pass's last step.
TEST_F(LayersThatStandStill, AnOverlayThatSettlesLooksAsDrawnOneByOne) {
    EnablePostPass();
    const Rect whole{0, 0, 390, 844};
    int frame = 0;
    // The painter holds frame by reference, so the loop's counter drives the fade, from an alpha
    // of 0.3 at frame 0 to 0.5 at frame 4.
    const Overlay card([&](DrawList& list) {
        list.AddQuad({}, whole, {}, Red);
        list.AddQuad({}, whole, {}, Color::White().WithAlpha(0.5f));
        // Fades in over the first frames, then stands still.
        list.AddQuad({}, whole, {}, Blue.WithAlpha(0.5f - 0.05f * static_cast<float>(std::max(0, 4 - frame))));
        list.AddQuad({}, {50.0f + 2.0f * static_cast<float>(frame), 50, 20, 20}, {}, Green);
    });
    const Color layered{0.5f, 0.25f, 0.75f};
    // One entry a frame. Frame 10 against the last must differ by 2 triangles, one quad: the layer
    // that faded in.
    std::vector<FrameCounters> counters;
    Color32 settled{};
    for (; frame < 60; ++frame) {
        OffscreenRenderer& renderer = OffscreenRenderer::Shared();
        renderer.Compose();
        counters.push_back(renderer.Draw());
        const Screenshot shot = renderer.Read();
        if (frame < 4) continue;
        EXPECT_THAT(shot.Pixel(195, 422), Shows(layered)) << "frame " << frame;
        EXPECT_THAT(shot.Pixel(60 + 2 * frame, 60), Shows(Green)) << "frame " << frame;
        EXPECT_THAT(shot.Pixel(49 + 2 * frame, 60), Shows(layered)) << "frame " << frame;
        if (frame == 4) settled = shot.Pixel(195, 422);
        // Tighter than Shows(): going from shapes to a picture may shift blue by one step at most.
        EXPECT_LE(std::abs(shot.Pixel(195, 422).b - settled.b), 1) << "frame " << frame;
    }
    // The layer that settled last has joined the picture: only the moving square is drawn shape by shape.
    EXPECT_EQ(counters[10].triangles - counters.back().triangles, 2);
    EXPECT_GE(counters.back().stillPicturesLaid, 1) << "the card is laid as one picture";
}

TEST_F(PostPass, AThousandSpritesTakeFewDrawCallsAndNoAllocation) {
    const char* const paths[] = {"World/Pickups/star", "UI/Icons/Star", "CountryFlags/SE"};
    std::vector<SpriteRenderer*> sprites;
    for (int i = 0; i < 1000; ++i) {
        // Forty rows of 25 keep the sprites within x 10 to 370 and y 20 to 800, on the screen.
        auto& sprite = Add<SpriteRenderer>({10.0f + i % 25 * 15, 20.0f + i / 25 * 20});
        sprite.SetSprite(Resources::Load<Sprite>(paths[i % 3]));
        sprite.GetTransform().SetLocalScale(20 / sprite.Size().x);
        sprite.SetBlend(i % 2 ? BlendMode::Additive : BlendMode::Alpha);
        sprites.push_back(&sprite);
    }
    Add<ParticleSystem>({195, 422}).settings = {.sprite = unitSquare, .loop = true, .rate = 30};
    EnablePostPass().bloom = Bloom{.intensity = 1.2f};
    OffscreenRenderer& renderer = OffscreenRenderer::Shared();
    // Hides a sprite and draws a full frame before counting, so that first-time work such as
    // uploading is done.
    sprites[3]->SetActive(false);
    host.Advance(2);
    renderer.Compose();
    renderer.Draw();

    // Covers a changed frame's step and composing; drawing comes after and is not counted.
    const int allocations = CountAllocations([&] {
        sprites[7]->SetActive(false);
        host.Step();
        renderer.Compose();
    });
    const FrameCounters counters = renderer.Draw();
    EXPECT_EQ(allocations, 0);
    // Two sprites are hidden, and 998 quads make 1996 triangles, so more than the sprites must be
    // in the frame.
    EXPECT_GT(counters.triangles, 2000);
    RecordProperty("drawCalls", counters.drawCalls);
    EXPECT_LE(counters.drawCalls, 20);
    EXPECT_EQ(counters.textureUploads, 0);
}

} // namespace
} // namespace tendrio
