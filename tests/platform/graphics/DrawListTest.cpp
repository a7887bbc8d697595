/*
 * Paints shapes through a DrawList, reads pixels back from a screenshot and checks how shapes are
 * clipped, batched, dropped and textured. A painter function goes into an Overlay, which has to
 * stay alive while the frame is composed. The tests share one OffscreenRenderer, and textures stay
 * uploaded between frames, so in the upload tests the order of the calls matters.
 */
#include "platform/graphics/DrawList.h"
#include "platform/graphics/OffscreenRenderer.h"
#include "platform/graphics/Overlay.h"
#include "platform/graphics/SpriteShapes.h"
#include "tests/main/ExpectedLog.h"
#include "tests/platform/graphics/Stage.h"

namespace tendrio {
namespace {

constexpr Rect Whole{0, 0, 1, 1};
constexpr Color Black = Color::Black();

Screenshot Painted(std::function<void(DrawList&)> painter) {
    // Named, so that it lives until the picture is taken. The painter may therefore capture its
    // caller's locals by reference.
    const Overlay overlay(std::move(painter));
    return Screenshot::Take();
}

Screenshot Painted(const Texture& texture, Rect rect) {
    return Painted([&](DrawList& list) { list.AddQuad({&texture}, rect, Whole, {}); });
}

int UploadsToPaint(std::function<void(DrawList&)> painter) {
    const Overlay overlay(std::move(painter));
    OffscreenRenderer::Shared().Compose();
    return OffscreenRenderer::Shared().Draw().textureUploads;
}

TEST(DrawList, NestedClipsCutShapesWithoutSlidingTheirTextureOrEndingTheBatch) {
    const auto halves = MakeTexture(100, 1, [](int x, int) { return x < 50 ? Red : Green; });
    const Screenshot shot = Painted([&](DrawList& list) {
        list.PushClip({40, 0, 100, 100});
        // Clips intersect: 40 to 140 and 0 to 90 leave x from 40 to 90, and y is left with 20 to
        // 100. The pixels checked below sit on both sides of these edges.
        list.PushClip({0, 20, 90, 100});
        list.AddQuad({halves.get()}, {0, 0, 100, 200}, Whole, {});
        // Shares nothing with the clips around it, so the next quad, though as large as the
        // screen, must leave no pixel.
        list.PushClip({300, 300, 10, 10});
        list.AddQuad({}, {0, 0, 390, 844}, {}, Blue);
        for (int i = 0; i < 3; ++i) list.PopClip();
        list.AddQuad({}, {200, 200, 10, 10}, {}, Blue);
        EXPECT_EQ(list.Batches().size(), 1u);
    });
    EXPECT_THAT(shot.Pixel(49, 20), Shows(Red));
    EXPECT_THAT(shot.Pixel(50, 99), Shows(Green));
    EXPECT_THAT(shot.Pixel(205, 205), Shows(Blue));
    for (const auto& [x, y] : {std::pair{39, 50}, {90, 50}, {60, 19}, {60, 100}, {305, 305}}) {
        EXPECT_THAT(shot.Pixel(x, y), Shows(Black)) << x << ", " << y;
    }
}

TEST(DrawList, SmallShapesShareABatchAcrossTexturesAndLargeOnesDoNot) {
    const std::vector<Color> colors{Red, Green, Blue, Color::White(), {1, 1, 0}};
    std::vector<std::shared_ptr<Texture>> textures;
    for (const Color color : colors) textures.push_back(PlainTexture(color));

    const Screenshot shot = Painted([&](DrawList& list) {
        for (int i = 0; i < 40; ++i) list.AddQuad({textures[i % 4].get()}, {i * 5.0f, 0, 5, 5}, Whole, {});
        EXPECT_EQ(list.Batches().size(), 1u);
        list.AddQuad({textures[4].get()}, {200, 0, 5, 5}, Whole, {});
        EXPECT_EQ(list.Batches().size(), 2u);
        list.AddQuad({textures[0].get()}, {0, 100, 390, 700}, Whole, {});
        EXPECT_EQ(list.Batches().back().textureCount, 1);
    });
    // 182 lies in quad 36, which spans 180 to 185 and has texture 36 % 4 = 0, red. The last step,
    // 202, lands in the quad with the fifth texture.
    for (int i = 0; i < 5; ++i) EXPECT_THAT(shot.Pixel(182 + i * 5, 2), Shows(colors[i]));
}

TEST(DrawList, ADistanceFieldHasASharpEdgeThatDilationMoves) {
    // Its outline is the vertical line through the middle, with the inside to the left.
    const auto field = Texture::Create(8, 1, TextureFormat::Alpha);
    // Stretched to 160 pixels, a texel is 20 wide, with centres at 70 and 90 for 143 and 112.
    // Halfway between, at 80, the value is 127.5, the middle of the range, and the edge lies
    // there. A dilation of 2 moves it out by two texels, to 120.
    field->Write({0, 0, 8, 1}, std::to_array<std::uint8_t>({239, 207, 175, 143, 112, 80, 48, 16}));
    const Screenshot shot = Painted([&](DrawList& list) {
        list.AddQuad({field.get(), {}, DistanceField{}}, {0, 0, 160, 20}, Whole, Red);
        list.AddQuad({field.get(), {}, DistanceField{.dilation = 2}}, {0, 50, 160, 20}, Whole, Red);
    });
    EXPECT_THAT(shot.Pixel(78, 10), Shows(Red));
    EXPECT_THAT(shot.Pixel(81, 10), Shows(Black));
    EXPECT_THAT(shot.Pixel(118, 60), Shows(Red));
    EXPECT_THAT(shot.Pixel(121, 60), Shows(Black));
}

TEST(DrawList, ShapesThatAreNotNumbersAreDropped) {
    DrawList list;
    list.Reset({100, 100});
    list.AddQuad({}, {NAN, 0, 10, 10}, {}, Red);
    list.AddQuad({}, {0, 0, 10, 10}, {}, Red.WithAlpha(NAN));
    EXPECT_TRUE(list.Vertices().empty());
}

TEST(Texture, WritesReachTheScreenAndNothingIsUploadedWithoutOne) {
    const auto texture = MakeTexture(3, 3, [](int, int) { return Red; });
    EXPECT_THAT(Painted(*texture, {0, 0, 3, 3}).Pixel(1, 1), Shows(Red));

    texture->Write({1, 1, 1, 2}, std::to_array<std::uint8_t>({0, 255, 0, 255, 0, 0, 255, 255}));
    const Screenshot shot = Painted(*texture, {0, 0, 3, 3});
    EXPECT_THAT(shot.Pixel(1, 0), Shows(Red));
    EXPECT_THAT(shot.Pixel(1, 1), Shows(Green));
    EXPECT_THAT(shot.Pixel(1, 2), Shows(Blue));
    EXPECT_EQ(OffscreenRenderer::Shared().Draw().textureUploads, 0);

    const std::array<std::uint8_t, 8> two{};
    // Two texels from x = 2 would end at 4 in a texture 3 wide. The next call fits, but brings
    // eight bytes for a texel of four.
    EXPECT_THROW(texture->Write({2, 0, 2, 1}, two), std::invalid_argument);
    EXPECT_THROW(texture->Write({0, 0, 1, 1}, two), std::invalid_argument);
}

TEST(Texture, TransparentWhiteLeavesNoFringe) {
    const auto edge = MakeTexture(2, 1, [](int x, int) { return x == 0 ? Red : Color::White().WithAlpha(0); });
    // Pixel 50 of 101 is the exact middle, half of each texel. Blending colours already multiplied
    // by alpha gives (0.5, 0, 0); blending them plain would let in the white, as (0.5, 0.25,
    // 0.25).
    EXPECT_THAT(Painted(*edge, {0, 0, 101, 10}).Pixel(50, 5), Shows(Color{0.5f, 0, 0}));
}

TEST(Texture, APrewarmedOneIsUploadedBeforeItIsDrawn) {
    const auto texture = PlainTexture();
    texture->Prewarm();
    EXPECT_EQ(UploadsToPaint([](DrawList&) {}), 1);
    EXPECT_EQ(UploadsToPaint([&](DrawList& list) { list.AddQuad({texture.get()}, {0, 0, 9, 9}, Whole, {}); }), 0);
}

TEST(Texture, AMissingAtlasPageIsReportedAndShowsNothing) {
    ExpectLog("nowhere.page: the atlas page is missing or damaged");
    EXPECT_THAT(Painted(*Texture::FromAtlasPage("nowhere.page", 16, 16), {0, 0, 16, 16}).Pixel(8, 8), Shows(Black));
}

TEST(Texture, AnUnusedAtlasPageMakesWayAndComesBack) {
    const auto flag = Sprite::LoadResource("CountryFlags/PL");
    const auto paintFlag = [&](DrawList& list) { DrawStretched(list, *flag, {0, 0, 32, 24}, {}); };
    UploadsToPaint(paintFlag);
    EXPECT_EQ(UploadsToPaint(paintFlag), 0);

    AllowLog("the atlas page is missing or damaged");
    std::vector<std::shared_ptr<Texture>> moreThanAnyBudget(13);
    for (auto& page : moreThanAnyBudget) {
        page = Texture::FromAtlasPage("nowhere.page", 2048, 2048);
        Painted(*page, {0, 0, 1, 1});
    }
    // Drawing thirteen other pages has pushed the flag's page out, so it has to be uploaded again.
    EXPECT_EQ(UploadsToPaint(paintFlag), 1);
    EXPECT_THAT(Painted(paintFlag).Pixel(16, 20), Shows(Color::White()));
}

} // namespace
} // namespace tendrio
