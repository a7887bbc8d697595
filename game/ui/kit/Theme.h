#pragma once

#include <memory>
#include <string_view>

#include "platform/base/Color.h"

namespace tendrio {
class Image;
class Sprite;
} // namespace tendrio

/// The colours and the art that all screens share, for the builders of scenes and for views that restyle or build
/// widgets while the game runs.
namespace tendrio::game::theme {

inline constexpr Color Ink = Color::White();
/// Running text.
inline constexpr Color Soft = Color::Rgb(0xd5dbf5);
/// Captions and whatever is second.
inline constexpr Color Dim = Color::Rgb(0x9aa3c7);
/// The player's own side, and victory.
inline constexpr Color Gold = Color::Rgb(0xffd75e);
/// The rival's side, and defeat.
inline constexpr Color Pink = Color::Rgb(0xff6c9d);
inline constexpr Color Cyan = Color::Rgb(0x70f7ff);
inline constexpr Color Violet = Color::Rgb(0xb98cff);
inline constexpr Color Success = Color::Rgb(0x6ff0a8);
inline constexpr Color Danger = Color::Rgb(0xff7563);
/// Text on a gold, pink or cyan face.
inline constexpr Color DarkInk = Color::Rgb(0x1a1730);

/// Behind a card.
inline constexpr Color Scrim = Color::Rgb(0x030512, 0.72f);
/// Under text that lies over the world.
inline constexpr Color Glass = Color::Rgb(0x05081a, 0.62f);
/// Sunk into a card: lists, fields, tracks and counters.
inline constexpr Color Well = Color::Rgb(0x070a22, 0.82f);
/// Lying in a well.
inline constexpr Color Row = Color::Rgb(0x1c2250);
inline constexpr Color OwnRow = Color::Rgb(0x3d3524);
/// The chosen tab, and round buttons.
inline constexpr Color Raised = Color::Rgb(0x3d4890);
inline constexpr Color Rim = Color::Rgb(0x5f6cc4, 0.55f);

/// A picture below content/art/UI, such as "Surfaces/Card" or "Badges/Trophy". Its slices are in design units. Throws
/// for a name that has no picture.
std::shared_ptr<Sprite> Art(std::string_view name);
/// A white pictogram of content/art/UI/Icons, such as "Close", to be tinted.
std::shared_ptr<Sprite> Icon(std::string_view name);

/// Makes the image a smooth rounded plate, or that plate's thin outline. The radius is in design units.
void ShapeAsPlate(Image& image, float radius);
void ShapeAsRim(Image& image, float radius);

} // namespace tendrio::game::theme
