/*
 * Loads the shared pictures below UI/ and turns images into rounded surfaces made from two sliced
 * sprites. Icons and surfaces are loaded through Art as well, so a missing picture throws there
 * too.
 */
#include "game/ui/kit/Theme.h"

#include <stdexcept>

#include "platform/graphics/Sprite.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Image.h"

namespace tendrio::game::theme {
namespace {

void ShapeAs(std::string_view art, Image& image, float radius) {
    constexpr float DrawnRadius = 16;
    image.SetSprite(Art(art));
    image.SetType(ImageType::Sliced);
    // A larger multiplier draws the slices smaller: a radius of 8 gives 16 / 8 = 2, which halves
    // the corners. The radius must be above 0.
    image.SetPixelsPerUnitMultiplier(DrawnRadius / radius);
}

} // namespace

std::shared_ptr<Sprite> Art(std::string_view name) {
    const std::string path = "UI/" + std::string(name);
    auto sprite = Resources::Load<Sprite>(path);
    if (!sprite) throw std::invalid_argument("There is no picture " + path);
    return sprite;
}

std::shared_ptr<Sprite> Icon(std::string_view name) {
    return Art("Icons/" + std::string(name));
}

void ShapeAsPlate(Image& image, float radius) {
    ShapeAs("Surfaces/Plate", image, radius);
}

void ShapeAsRim(Image& image, float radius) {
    ShapeAs("Surfaces/Rim", image, radius);
}

} // namespace tendrio::game::theme
