/*
 * Turns an image's settings into polygons and quads on the draw list. `Draw` shades the colour,
 * sets up paint and gradient, then picks one way of drawing by type, sprite and slant. Partial
 * fills work in fractions of the picture, so that position and texture are cut alike. The size
 * helpers serve both the drawing and the layout's questions about preferred size.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/graphics/Sprite.h"
#include "platform/graphics/SpriteShapes.h"
#include "platform/ui/Painter.h"

namespace tendrio {
namespace {

constexpr float ReferencePixelsPerUnit = 100;
constexpr float SmallestMultiplier = 0.01f;

/// A picture that is drawn in part. The parts are given in fractions of it, from (0, 0) at the lower left to (1, 1).
struct PartialPicture {
    DrawList& list;
    Paint paint;
    Rect rect;
    Rect uv;
    Color color;

    // The same fraction is taken of the rect and of the texture area, so a partial fill crops the
    // picture instead of squeezing it.
    Vertex At(Vector2 fraction) const {
        return {rect.Min() + rect.Size() * fraction, uv.Min() + uv.Size() * fraction, color};
    }

    void DrawBox(Vector2 min, Vector2 max) const {
        list.AddPolygon(paint, std::array{At(min), At({max.x, min.y}), At(max), At({min.x, max.y})});
    }

    /// Where the hand of a clock leaves the picture, a fraction of a turn after twelve.
    Vertex EdgeAt(float turn, bool counterClockwise) const {
        const float angle = turn * 2 * Pi;
        const Vector2 hand{counterClockwise ? -std::sin(angle) : std::sin(angle), std::cos(angle)};
        // Stretches the hand until its longer part is 0.5, which puts its tip on the border. At an
        // eighth of a turn it is (0.71, 0.71), the factor is 0.71 and the tip is the corner (1,
        // 1). The longer part of a unit vector is never below 0.7, so this cannot divide by zero.
        return At(anchor::Center + hand * (0.5f / std::max(std::abs(hand.x), std::abs(hand.y))));
    }

    /// By eighths of a turn, since the edge is straight within each.
    void DrawSector(float turn, bool counterClockwise) const {
        constexpr float Eighth = 0.125f;
        // An amount of 0.3 gives slices 0 to 0.125, 0.125 to 0.25 and 0.25 to 0.3; an amount of 0
        // gives none. The steps start at twelve, so the corners fall on slice borders and are not
        // cut off.
        for (float from = 0; from < turn; from += Eighth) {
            const float to = std::min(from + Eighth, turn);
            list.AddPolygon(
                paint, std::array{At(anchor::Center), EdgeAt(from, counterClockwise), EdgeAt(to, counterClockwise)});
        }
    }

    void DrawFill(FillMethod method, float amount, bool reversed) const {
        // Reversed at 0.3, a box fill covers 0.7 to 1. A radial fill ignores `from` and reverses
        // its direction instead.
        const float from = reversed ? 1 - amount : 0;
        switch (method) {
            case FillMethod::Horizontal: return DrawBox({from, 0}, {from + amount, 1});
            case FillMethod::Vertical: return DrawBox({0, from}, {1, from + amount});
            case FillMethod::Radial: return DrawSector(amount, reversed);
        }
    }
};

bool IsTurned(const Affine2& toScreen) {
    // Both parts are non-zero only when the edge is slanted on the screen; an unturned or mirrored
    // rect keeps one at 0.
    return toScreen.right.x != 0 && toScreen.right.y != 0;
}

/// A plain rectangle whose edges fade over one pixel, since slanted ones would show their steps.
void DrawFeathered(DrawList& list, const Paint& paint, const Rect& rect, Color color) {
    const Affine2& toScreen = list.GetTransform();
    // A transform squashed flat has no inverse, and its axes may have no length to divide by
    // below.
    if (!toScreen.Inverse()) return;
    // Half a screen pixel in local units: where one unit covers 2 pixels, this is 0.25.
    const Vector2 halfPixel{0.5f / toScreen.right.Magnitude(), 0.5f / toScreen.up.Magnitude()};
    const Vector2 half = rect.Size() / 2;
    // Stops at 0 so that a rect thinner than a pixel does not turn its solid part inside out.
    const Vector2 solidHalf{std::max(half.x - halfPixel.x, 0.0f), std::max(half.y - halfPixel.y, 0.0f)};

    constexpr Vector2 Corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    std::array<Vertex, 4> solid, clear;
    for (std::size_t i = 0; i < 4; ++i) {
        solid[i] = {rect.Center() + Corners[i] * solidHalf, {}, color};
        // Half a pixel outside the true edge, as the solid corners are half a pixel inside, so the
        // fade is centred on the edge.
        clear[i] = {rect.Center() + Corners[i] * (half + halfPixel), {}, color.WithAlpha(0)};
    }
    list.AddPolygon(paint, solid);
    // `before` trails `i` and starts at the last corner, giving the pairs 3-0, 0-1, 1-2 and 2-3,
    // which close the ring.
    for (std::size_t i = 0, before = 3; i < 4; before = i++)
        list.AddPolygon(paint, std::array{solid[before], solid[i], clear[i], clear[before]});
}

} // namespace

Image::Image(Color color) {
    SetColor(color);
}

Image::Image(std::shared_ptr<Sprite> sprite, Color color) : _sprite(std::move(sprite)) {
    SetColor(color);
    if (_sprite && _sprite->HasBorder()) _type = ImageType::Sliced;
}

void Image::SetPixelsPerUnitMultiplier(float multiplier) {
    // The floor keeps the division in `SpritePixelSize` away from zero and from negative sizes.
    _pixelsPerUnitMultiplier = std::max(multiplier, SmallestMultiplier);
}

void Image::SetFillMethod(FillMethod method, bool reversed) {
    _type = ImageType::Filled;
    _fillMethod = method;
    _fillReversed = reversed;
}

void Image::SetFillAmount(float amount) {
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::CopyLookOf(const Image& source) {
    SetColor(source.GetColor());
    _sprite = source._sprite;
    _gradient = source._gradient;
    _type = source._type;
    _pixelsPerUnitMultiplier = source._pixelsPerUnitMultiplier;
    _additive = source._additive;
}

float Image::PreferredWidth() const {
    return NaturalSize().x;
}

float Image::PreferredHeight() const {
    return NaturalSize().y;
}

float Image::SpritePixelSize() const {
    // With 200 pixels a unit and a multiplier of 1, a sprite pixel is 0.5 canvas units. It needs a
    // sprite; `Draw` checks for one before calling.
    return ReferencePixelsPerUnit / (_sprite->PixelsPerUnit() * _pixelsPerUnitMultiplier);
}

Vector2 Image::NaturalSize() const {
    // Sliced, tiled and plain images adapt to any rect, so they ask layout for no size of their
    // own.
    const bool stretches = !_sprite || _type == ImageType::Sliced || _type == ImageType::Tiled;
    return stretches ? Vector2{} : _sprite->Size() * ReferencePixelsPerUnit;
}

Rect Image::PictureRect(const Rect& rect) const {
    if (!_preserveAspect || !_sprite) return rect;
    const Vector2 natural = _sprite->PixelSize();
    // A 200 x 100 sprite in a 300 x 300 rect scales by the smaller of 1.5 and 3, to 300 x 150. The
    // 150 left over in height is shared out by the pivot: at 0.5 the picture sits 75 above the
    // bottom.
    const Vector2 size = natural * std::min(rect.width / natural.x, rect.height / natural.y);
    const Vector2 corner = rect.Min() + (rect.Size() - size) * Rt().Pivot();
    return {corner.x, corner.y, size.x, size.y};
}

void Image::Draw(Painter& painter, const Rect& rect) {
    // The colour is shaded once here, so the calls below go straight to the list; the painter's
    // own `AddQuad` would shade it again.
    const Color color = painter.Shade(GetColor());
    if (color.a <= 0 || rect.width <= 0 || rect.height <= 0) return;

    DrawList& list = painter.List();
    const BlendMode blend = _additive ? BlendMode::Additive : BlendMode::Alpha;
    const Paint paint{.texture = _sprite ? _sprite->GetTexture().get() : nullptr, .blend = blend};
    const Rect uv = _sprite ? _sprite->Uv() : Rect{0, 0, 1, 1};

    // The ramp spans the whole rect, even where a fill or a kept aspect covers only part of it.
    if (_gradient) list.SetRamp(ColorRamp{rect.y, rect.y + rect.height, _gradient->bottom, _gradient->top});
    // Sliced and tiled need a sprite; without one they fall through to the plain rectangle at the
    // end.
    if (_sprite && _type == ImageType::Sliced) {
        DrawSliced(list, *_sprite, rect, SpritePixelSize(), color, blend);
    } else if (_sprite && _type == ImageType::Tiled) {
        DrawTiled(list, *_sprite, rect, SpritePixelSize(), color, blend);
    } else if (_type == ImageType::Filled) {
        PartialPicture{list, paint, PictureRect(rect), uv, color}.DrawFill(_fillMethod, _fillAmount, _fillReversed);
    } else if (!_sprite && IsTurned(list.GetTransform())) {
        DrawFeathered(list, paint, rect, color);
    } else {
        list.AddQuad(paint, PictureRect(rect), uv, color);
    }
    // The ramp is state of the list, and left in place it would colour whatever is drawn next.
    list.SetRamp(std::nullopt);
}

} // namespace tendrio
