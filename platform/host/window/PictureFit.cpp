/*
 * Fits the picture into the window and turns window positions, from the top left, into picture
 * pixels counted from the bottom left.
 */
#include "platform/host/window/PictureFit.h"

#include <algorithm>

#include "platform/graphics/Screen.h"

namespace tendrio {
namespace {

// The scarcer side decides. Were the aspect 0.5, room of 1000 by 800 would give 400 by 800. At
// least 1 is kept each way, so an empty window still has a picture.
WindowSize LargestPictureIn(WindowSize room) {
    constexpr double Aspect = static_cast<double>(Screen::DefaultWidth) / Screen::DefaultHeight;
    return {std::max(1, std::min(room.width, RoundToInt(room.height * Aspect))),
            std::max(1, std::min(room.height, RoundToInt(room.width / Aspect)))};
}

Vector2 AsVector(WindowSize size) {
    return {static_cast<float>(size.width), static_cast<float>(size.height)};
}

} // namespace

PictureFit::PictureFit(WindowSize points, WindowSize pixels) : _points(points), _pixels(pixels) {
    const WindowSize size = LargestPictureIn(pixels);
    _picture = {(pixels.width - size.width) / 2, (pixels.height - size.height) / 2, size.width, size.height};
}

Vector2 PictureFit::FromPoints(Vector2 point) const {
    const Vector2 size = AsVector(_points);
    return FromFractions({point.x / size.x, point.y / size.y});
}

Vector2 PictureFit::FromFractions(Vector2 fraction) const {
    // The flip comes first and the margin is taken off after it, because `_picture` is measured
    // from the bottom as well.
    return Vector2{fraction.x, 1 - fraction.y} * AsVector(_pixels) - AsVector({_picture.x, _picture.y});
}

WindowSize OpeningSize(WindowSize desktop) {
    // The rest is left for the title bar and some air.
    constexpr double HeightShare = 0.88;
    return LargestPictureIn({desktop.width, RoundToInt(desktop.height * HeightShare)});
}

} // namespace tendrio
