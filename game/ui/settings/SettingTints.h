#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/controls/Slider.h"

/// How the rows of the pause and settings cards show on and off.
namespace tendrio::game::SettingTints {

/// For a slider's fill and a mute button.
inline constexpr Color OnTint = Color::Bytes(92, 125, 255);
inline constexpr Color OffTint{0.08f, 0.11f, 0.28f, 0.9f};
/// For texts.
inline constexpr Color ValueTint{1, 0.898f, 0.42f, 1};
inline constexpr Color MutedTint{0.87f, 0.92f, 1, 0.45f};

inline void PaintFill(const Slider& slider, bool on) {
    slider.FillRect()->GetComponent<Image>()->SetColor(on ? OnTint : OffTint);
}

} // namespace tendrio::game::SettingTints
