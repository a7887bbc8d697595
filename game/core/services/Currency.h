#pragma once

namespace tendrio::game {

enum class Currency { Star, Gem };

} // namespace tendrio::game
