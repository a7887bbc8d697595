/*
 * Gives the bursts and popups one named palette, fixed at compile time, so that effects which
 * belong together can share a colour.
 */
#pragma once

#include "platform/base/Color.h"

/// The colours of a run's bursts and popups.
namespace tendrio::game::EffectColors {

inline constexpr Color White = Color::White();
inline constexpr Color Cyan = Color::Rgb(0x70f7ff);
inline constexpr Color Mist = Color::Rgb(0xd7fbff);
inline constexpr Color Frost = Color::Rgb(0xa9ecff);
// Marks both the rewind hit and the shield that breaks on it, so a change here alters the two
// together.
inline constexpr Color Chrono = Color::Rgb(0x00e5ff);
inline constexpr Color Slate = Color::Rgb(0x8aa6ff);
inline constexpr Color Gold = Color::Rgb(0xffe56b);
inline constexpr Color Amber = Color::Rgb(0xffc23f);
inline constexpr Color Peach = Color::Rgb(0xff9d6b);
inline constexpr Color Ember = Color::Rgb(0xff684f);
inline constexpr Color Alarm = Color::Rgb(0xff5a4f);
inline constexpr Color Rose = Color::Rgb(0xff4f87);
inline constexpr Color Pink = Color::Rgb(0xff6c9d);
inline constexpr Color Magenta = Color::Rgb(0xff55bb);
inline constexpr Color Fuchsia = Color::Rgb(0xff4fb6);
inline constexpr Color Orchid = Color::Rgb(0xf18cff);
inline constexpr Color Violet = Color::Rgb(0xb478ff);
inline constexpr Color Lilac = Color::Rgb(0xd7a6ff);

} // namespace tendrio::game::EffectColors
