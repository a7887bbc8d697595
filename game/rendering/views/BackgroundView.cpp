/*
 * Paints the colour gradient into a texture and lays two groups of scrolling art over it, one for
 * the biome being left and one for the biome being entered. Both are built once at creation, and
 * each `Apply` only moves, swaps and fades their tiles. All scrolling derives from `cameraY`
 * alone, so no scroll position is stored between frames. The only state kept for comparison is the
 * last set of colours painted.
 */
#include "game/rendering/views/BackgroundView.h"

namespace tendrio::game {
namespace {

/// The gradient and the far layer reach past the canvas, for a camera that shakes, rolls or pulls back.
constexpr float BleedMargin = 1.4f;
constexpr int GradientRows = 96;
/// Where the middle colour lies, from 0 at the top of the screen to 1 at its bottom.
constexpr float MiddleStop = 0.52f;

struct Layer {
    Vector2 tileSize;
    float parallax;
};

constexpr float StripWidth = 0.24f * Canvas::ViewW;
constexpr float LeftStripX = StripWidth / 2;
constexpr float RightStripX = Canvas::ViewW - StripWidth / 2;
constexpr Layer Far{{Canvas::ViewW * BleedMargin, Canvas::ViewH}, 0.08f};
constexpr Layer Walls{{StripWidth, Canvas::ViewH}, 0.16f};
constexpr Layer Decor{{StripWidth, 460}, 0.22f};

/// Stacks the tiles from one above the screen downward. Counted along the whole shaft, every other one shows `even`.
void PlaceColumn(std::span<const SpritePiece> tiles, const Layer& layer, float x, const SharedSprite& even,
                 const SharedSprite& odd, float alpha, float cameraY) {
    const float height = layer.tileSize.y;
    const float travelled = cameraY * layer.parallax;
    // `floor` keeps the scroll from 0 up to one tile height, for a negative camera too. For the
    // decor, cameraY 3000 travels 660, which is one wrap of 460 and a scroll of 200, so the four
    // tiles start at -660, -200, 260 and 720 and cover the 844 of the screen.
    const float wraps = std::floor(travelled / height);
    const float scroll = travelled - wraps * height;
    // When the scroll wraps, tile i takes the place that tile i + 1 had. The parity flips at the
    // same moment, so the art at that place stays the same.
    const int firstParity = PositiveMod(SaturatingCast<int>(wraps), 2);

    for (int i = 0; i < std::ssize(tiles); ++i) {
        const SharedSprite& sprite = (firstParity + i) % 2 == 0 ? even : odd;
        Show(tiles[i], sprite && alpha > 0);
        SwapSprite(tiles[i], sprite);
        Place(tiles[i], Canvas::W(x, (static_cast<float>(i) - 0.5f) * height - scroll));
        Fit(tiles[i], layer.tileSize, Color::White().WithAlpha(alpha));
    }
}

void BuildColumn(std::span<SpritePiece> tiles, GameObject& parent, const std::string& prefix, int order) {
    for (std::size_t i = 0; i < tiles.size(); ++i) tiles[i] = AddSpritePiece(parent, prefix + std::to_string(i), order);
}

} // namespace

void BackgroundView::OnCreate() {
    _gradient = AddSpritePiece(Owner(), "Gradient", Layers::Background, MakeGradientSprite(GradientRows));
    Place(_gradient, Canvas::Centre);
    Fit(_gradient, Vector2{Canvas::ViewW, Canvas::ViewH} * BleedMargin, Color::White());
    // The bases differ by one and the layers within a group step by two, so the orders interleave:
    // far at 1 and 2, walls at 3 and 4, decor at 5 and 6 above the backdrop. A step of one would
    // make layers of the two groups share an order.
    _from = BuildGroup("BiomeFrom", Layers::Background + 1);
    _to = BuildGroup("BiomeTo", Layers::Background + 2);

    for (const BiomeArt& biome : art) {
        for (const auto& sprite :
             {biome.farA, biome.farB, biome.wallLeft, biome.wallRight, biome.decorLeft, biome.decorRight}) {
            if (sprite) sprite->GetTexture()->Prewarm();
        }
    }
}

BackgroundView::LayerGroup BackgroundView::BuildGroup(std::string name, int orderBase) {
    LayerGroup group;
    group.root = Owner().AddChild(std::move(name));
    BuildColumn(group.far, *group.root, "Far", orderBase);
    BuildColumn(group.wallL, *group.root, "WallL", orderBase + 2);
    BuildColumn(group.wallR, *group.root, "WallR", orderBase + 2);
    BuildColumn(group.decorL, *group.root, "DecorL", orderBase + 4);
    BuildColumn(group.decorR, *group.root, "DecorR", orderBase + 4);
    return group;
}

void BackgroundView::Apply(Color top, Color mid, Color bottom, int biomeFrom, int biomeTo, float blend, float cameraY) {
    const std::array colors{top, mid, bottom};
    // `_painted` starts empty, which differs from any colours, so the first call always paints.
    // Later calls touch the texture only when a colour has changed.
    if (std::exchange(_painted, colors) != colors) PaintGradient(top, mid, bottom);

    const bool changing = biomeFrom != biomeTo && blend < 1;
    // At blend 0.25 the old art has weight 0.75 and the new 0.25. Outside a change the old group
    // is hidden and the new one has full weight.
    ApplyGroup(_from, changing ? ArtOf(biomeFrom) : nullptr, 1 - blend, cameraY);
    ApplyGroup(_to, ArtOf(biomeTo), changing ? blend : 1, cameraY);
}

void BackgroundView::PaintGradient(Color top, Color mid, Color bottom) {
    std::array<Color32, GradientRows> rows;
    for (int i = 0; i < GradientRows; ++i) {
        const float upward = static_cast<float>(i) / (GradientRows - 1);
        // Row 0 is the lowest. The sprite is 1.4 screens tall about the screen's centre, so the
        // rows run from 1.2, below the bottom edge, up to -0.2, above the top.
        const float down = 0.5f - (upward - 0.5f) * BleedMargin;
        rows[i] = Color32::From(down <= MiddleStop ? Lerp(top, mid, down / MiddleStop)
                                                   : Lerp(mid, bottom, InverseLerp(MiddleStop, 1, down)));
    }
    _gradient->GetSprite()->GetTexture()->SetPixels(rows);
}

const BackgroundView::BiomeArt* BackgroundView::ArtOf(int biome) const {
    const bool hasArt = biome >= 0 && biome < std::ssize(art) && (art[biome].farA || art[biome].farB);
    return hasArt ? &art[biome] : nullptr;
}

void BackgroundView::ApplyGroup(const LayerGroup& group, const BiomeArt* pieces, float alpha, float cameraY) const {
    group.root->SetActive(pieces != nullptr);
    if (!pieces) return;
    // The names bind by position, so they must follow the order of the fields in `BiomeArt`.
    const auto& [farA, farB, wallLeft, wallRight, decorLeft, decorRight] = *pieces;
    // With just one far piece, both arguments fall back on it and it repeats in every tile.
    PlaceColumn(group.far, Far, Canvas::Centre.x, farB ? farB : farA, farA ? farA : farB, farAlpha * alpha, cameraY);

    // A pair of strips is there only when its left one is.
    const float walls = wallLeft ? wallAlpha * alpha : 0;
    PlaceColumn(group.wallL, Walls, LeftStripX, wallLeft, wallLeft, walls, cameraY);
    PlaceColumn(group.wallR, Walls, RightStripX, wallRight, wallRight, walls, cameraY);
    const float decor = decorLeft ? decorAlpha * alpha : 0;
    PlaceColumn(group.decorL, Decor, LeftStripX, decorLeft, decorLeft, decor, cameraY);
    PlaceColumn(group.decorR, Decor, RightStripX, decorRight, decorRight, decor, cameraY);
}

} // namespace tendrio::game
