#pragma once

#include <array>

namespace tendrio::game {

/// The hero's skins. The numbers are stored in saves.
enum class TendrioColor { Blue, Orange, Pink, Green, Silver, Yellow };

inline constexpr std::array AllTendrioColors{TendrioColor::Blue,  TendrioColor::Orange, TendrioColor::Pink,
                                             TendrioColor::Green, TendrioColor::Silver, TendrioColor::Yellow};

} // namespace tendrio::game
