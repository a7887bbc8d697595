/*
 * Renders tinted and turned pictures into one frame in software. LookAt sets a camera for later
 * Draw and DrawLine calls, while Fill ignores it and covers the whole frame. Draw maps a placement
 * to pixels, has Picture choose a copy of fitting size, and blends it in pixel by pixel. Colours
 * are blended premultiplied, and row 0 of the frame is the top.
 */
#include "tools/clips/Stage.h"

#include <algorithm>
#include <bit>

namespace tendrio::clips {
namespace {

/// Video wants even sides.
int EvenPixels(float pixels) {
    return 2 * RoundToInt(pixels / 2);
}

/// Red, green, blue and alpha, premultiplied, from 0 to 255, and worked on all at once.
using Rgba = float __attribute__((ext_vector_type(4)));
using RgbaBytes = std::uint8_t __attribute__((ext_vector_type(4)));

Rgba Premultiplied(Color color) {
    return Rgba{color.r, color.g, color.b, 1} * color.a;
}

Rgba Widened(art::Bitmap::Texel texel) {
    return __builtin_convertvector(std::bit_cast<RgbaBytes>(texel), Rgba);
}

/// Bilinear. `at` runs from (0, 0) at the lower left corner to (1, 1).
Rgba Sample(const art::Bitmap& picture, Vector2 at) {
    // Scaling by one less than the side puts the first texel at 0 and the last at 1. With 5
    // texels, 0.3 becomes 1.2: texel 1 mixed with a fifth of texel 2.
    const float x = at.x * static_cast<float>(picture.Width() - 1);
    const float y = at.y * static_cast<float>(picture.Height() - 1);
    const int left = static_cast<int>(x);
    const int low = static_cast<int>(y);
    const auto mix = [](Rgba from, Rgba to, float t) { return from + (to - from) * t; };
    const auto along = [&](int row) {
        return mix(Widened(picture.At(left, row)), Widened(picture.At(left + 1, row)), x - static_cast<float>(left));
    };
    return mix(along(low), along(low + 1), y - static_cast<float>(low));
}

void Blend(art::Bitmap::Texel& under, Rgba over) {
    // While no premultiplied channel exceeds its alpha, the sum is at most 255.5 and fits a byte.
    // The conversion truncates, so adding 0.5 makes it round.
    const Rgba blended = over + Widened(under) * (1 - over.a * (1.0f / 255)) + 0.5f;
    under = std::bit_cast<art::Bitmap::Texel>(__builtin_convertvector(blended, RgbaBytes));
}

} // namespace

Stage::Stage(std::filesystem::path pictureFolder, Vector2 viewSize, float pixelsPerUnit)
    : _pictureFolder(std::move(pictureFolder)),
      _pixelsPerUnit(pixelsPerUnit),
      _frame(EvenPixels(viewSize.x * pixelsPerUnit), EvenPixels(viewSize.y * pixelsPerUnit)) {}

void Stage::LookAt(Vector2 centre, float zoom) {
    _centre = centre;
    _zoom = zoom;
}

void Stage::Fill(Color top, Color bottom) {
    for (int y = 0; y < _frame.Height(); ++y) {
        const Rgba row =
            255 * Premultiplied(Lerp(top, bottom, static_cast<float>(y) / static_cast<float>(_frame.Height())));
        for (int x = 0; x < _frame.Width(); ++x) Blend(_frame.At(x, y), row);
    }
}

void Stage::Draw(const std::string& picture, const Placement& placement, Color tint) {
    if (tint.a <= 0) return;
    const float scale = _pixelsPerUnit * _zoom;
    const Vector2 frame{static_cast<float>(_frame.Width()), static_cast<float>(_frame.Height())};
    const Vector2 centre = (placement.centre - _centre) * scale + frame / 2;
    const Vector2 size = placement.size * scale;
    const Vector2 right{std::cos(placement.turn), std::sin(placement.turn)};
    // Frame y grows downward, so without a turn this is (0, -1), which makes at.y rise towards the
    // top of the picture as Sample expects.
    const Vector2 up{right.y, -right.x};
    // Half the upright box around the turned rectangle: a size of 40 by 20 gives (20, 10) unturned
    // and (10, 20) after a quarter turn.
    const Vector2 reach = Vector2{std::abs(right.x) * size.x + std::abs(up.x) * size.y,
                                  std::abs(right.y) * size.x + std::abs(up.y) * size.y} /
                          2;
    const art::Bitmap& bitmap = Picture(picture, size.y);
    const Rgba factor = Premultiplied(tint);
    const Vector2 across = right / size.x;
    const Vector2 upward = up / size.y;

    const int endX = std::min(_frame.Width(), CeilToInt(centre.x + reach.x));
    const int endY = std::min(_frame.Height(), CeilToInt(centre.y + reach.y));
    const int firstX = std::max(0, FloorToInt(centre.x - reach.x));
    for (int y = std::max(0, FloorToInt(centre.y - reach.y)); y < endY; ++y) {
        for (int x = firstX; x < endX; ++x) {
            const Vector2 offset = Vector2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f} - centre;
            const Vector2 at{Dot(offset, across) + 0.5f, Dot(offset, upward) + 0.5f};
            if (Rect{0, 0, 1, 1}.Contains(at)) Blend(_frame.At(x, y), Sample(bitmap, at) * factor);
        }
    }
}

void Stage::DrawLine(Vector2 from, Vector2 to, float width, Color color) {
    // Dots lie a quarter of the width apart and overlap into a line: 125 long and 3.6 wide takes
    // 139. Equal ends draw nothing.
    const int dots = CeilToInt(Distance(from, to) / width * 4);
    for (int i = 0; i < dots; ++i) {
        const Vector2 at = Lerp(from, to, static_cast<float>(i) / static_cast<float>(dots));
        Draw("World/Effects/glow", {at, Vector2::Splat(width)}, color);
    }
}

// The reference can dangle once a later call adds a halving for the same path, so use it before
// asking again.
const art::Bitmap& Stage::Picture(const std::string& path, float drawnPixels) {
    std::vector<art::Bitmap>& halvings = _halvings[path];
    if (halvings.empty()) halvings.push_back(art::Bitmap::ReadPng(_pictureFolder / (path + ".png")));
    std::size_t level = 0;
    // Bilinear sampling reads only four texels, so a much larger picture would have texels
    // skipped. Drawn 48 pixels high, one of 400 is halved to 200, 100 and then 50. The minimum of
    // 4 ends the halving for tiny sizes.
    while (static_cast<float>(halvings[level].Height()) > 2 * std::max(drawnPixels, 4.0f)) {
        if (++level == halvings.size()) halvings.push_back(halvings.back().Halved());
    }
    return halvings[level];
}

} // namespace tendrio::clips
