/*
 * Fills a rectangle with a sprite, either as one quad or cut into three bands per axis: low
 * border, middle and high border. Slice works out the bands of one axis, ForEachTile cuts them
 * into repeats, and DrawNineParts crosses rows with columns, adding one quad for each pair.
 */
#include "platform/graphics/SpriteShapes.h"

#include <algorithm>
#include <array>

namespace tendrio {
namespace {

/// A stretch along one axis, and the texture coordinates that fill it.
struct Band {
    float start, length, uvStart, uvLength;
    float period; ///< The length after which the texture starts again.
};

struct Axis {
    float start, length, uvStart, uvLength, pixels, lowBorder, highBorder;
};

std::array<Band, 3> Slice(const Axis& axis, float pixelSize, bool tiled) {
    const float borders = (axis.lowBorder + axis.highBorder) * pixelSize;
    // Borders too long for the axis shrink together. Two of 10 pixels at 0.01 need 0.2; on a
    // length of 0.1 the pixel becomes 0.005, each border 0.05 and the middle 0.
    const float borderPixelSize = borders > axis.length ? pixelSize * axis.length / borders : pixelSize;
    const float low = axis.lowBorder * borderPixelSize;
    const float high = axis.highBorder * borderPixelSize;
    const float middle = axis.length - low - high;

    const float uvLow = axis.uvLength * axis.lowBorder / axis.pixels;
    const float uvHigh = axis.uvLength * axis.highBorder / axis.pixels;
    constexpr float MaxTiles = 256;
    // A tile is the sprite's middle part at its natural size. The lower limit keeps a huge area
    // from producing countless quads. It also keeps the period above 0 when the borders use up the
    // whole sprite, without which ForEachTile would never advance.
    const float tile = std::max(axis.pixels * pixelSize - borders, middle / MaxTiles);
    return {{{axis.start, low, axis.uvStart, uvLow, low},
             {axis.start + low, middle, axis.uvStart + uvLow, axis.uvLength - uvLow - uvHigh, tiled ? tile : middle},
             {axis.start + low + middle, high, axis.uvStart + axis.uvLength - uvHigh, uvHigh, high}}};
}

template <typename Visit>
void ForEachTile(const std::array<Band, 3>& bands, Visit visit) {
    for (const Band& band : bands) {
        // A length of 2 with a period of 0.8 gives pieces of 0.8, 0.8 and 0.4, the last with half
        // the texture range. Bands of length 0 are skipped, so a sprite without borders gets only
        // its middle.
        for (float done = 0; done < band.length; done += band.period) {
            const float length = std::min(band.period, band.length - done);
            visit(Band{band.start + done, length, band.uvStart, band.uvLength * length / band.period, length});
        }
    }
}

void DrawNineParts(DrawList& list, const Sprite& sprite, const Rect& rect, float pixelSize, Color color,
                   BlendMode blend, bool tiled) {
    // Written as a negation so that NaN is turned away too.
    if (!(rect.width > 0 && rect.height > 0)) return;
    const Rect& uv = sprite.Uv();
    const SpriteBorder& border = sprite.Border();
    const Vector2 pixels = sprite.PixelSize();
    const auto columns =
        Slice({rect.x, rect.width, uv.x, uv.width, pixels.x, border.left, border.right}, pixelSize, tiled);
    const auto rows =
        Slice({rect.y, rect.height, uv.y, uv.height, pixels.y, border.bottom, border.top}, pixelSize, tiled);

    const Paint paint{sprite.GetTexture().get(), blend};
    ForEachTile(rows, [&](const Band& row) {
        ForEachTile(columns, [&](const Band& column) {
            list.AddQuad(paint, {column.start, row.start, column.length, row.length},
                         {column.uvStart, row.uvStart, column.uvLength, row.uvLength}, color);
        });
    });
}

} // namespace

void DrawStretched(DrawList& list, const Sprite& sprite, const Rect& rect, Color color, BlendMode blend) {
    list.AddQuad({sprite.GetTexture().get(), blend}, rect, sprite.Uv(), color);
}

void DrawSliced(DrawList& list, const Sprite& sprite, const Rect& rect, float pixelSize, Color color, BlendMode blend) {
    DrawNineParts(list, sprite, rect, pixelSize, color, blend, false);
}

void DrawTiled(DrawList& list, const Sprite& sprite, const Rect& rect, float pixelSize, Color color, BlendMode blend) {
    DrawNineParts(list, sprite, rect, pixelSize, color, blend, true);
}

} // namespace tendrio
