#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/base/Vector.h"

namespace tendrio {
class Sprite;
}

namespace tendrio::game {

/// What a purchase granted, for the menu to fly into its counters. The origins are world positions; a flight without
/// one starts in the middle of the menu.
struct PurchaseRewards {
    std::int64_t Stars = 0;
    std::int64_t Gems = 0;
    std::int64_t StarsBefore = 0;
    std::int64_t GemsBefore = 0;
    std::shared_ptr<Sprite> Skin{};
    std::optional<Vector3> StarsFrom{};
    std::optional<Vector3> GemsFrom{};
    std::optional<Vector3> SkinFrom{};
};

} // namespace tendrio::game
