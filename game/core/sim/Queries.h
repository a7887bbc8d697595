#pragma once

#include <cmath>
#include <concepts>
#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

// Questions that the mechanics ask of things in the shaft. A place is anything with an `x` and a `y`.
namespace tendrio::game {

template <class T>
concept WorldPlace = requires(const T& place) {
    { place.x } -> std::convertible_to<float>;
    { place.y } -> std::convertible_to<float>;
};

float SquaredDistanceBetween(const WorldPlace auto& a, const WorldPlace auto& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

float DistanceBetween(const WorldPlace auto& a, const WorldPlace auto& b) {
    return std::sqrt(SquaredDistanceBetween(a, b));
}

bool CloserThan(const WorldPlace auto& a, const WorldPlace auto& b, float distance) {
    return SquaredDistanceBetween(a, b) < distance * distance;
}

/// The cost of an item that `Cheapest` must pass over.
inline constexpr float Ineligible = std::numeric_limits<float>::infinity();

/// The item with the lowest cost, the earliest among equals, or null when none is eligible.
template <class T>
const T* Cheapest(const std::vector<T>& items, auto costOf) {
    const T* best = nullptr;
    float bestCost = Ineligible;
    for (const T& item : items) {
        if (const float cost = costOf(item); cost < bestCost) {
            best = &item;
            bestCost = cost;
        }
    }
    return best;
}

/// The same for a list of shared items; `costOf` is given the item itself.
template <class T>
std::shared_ptr<T> CheapestShared(const std::vector<std::shared_ptr<T>>& items, auto costOf) {
    const auto* best = Cheapest(items, [&](const auto& item) { return costOf(*item); });
    return best ? *best : nullptr;
}

/// Like `std::erase_if`, but asks about the last item first, which is the order that removals are reported in.
template <class T>
void EraseFromEndIf(std::vector<T>& items, auto shouldErase) {
    for (auto i = std::ssize(items) - 1; i >= 0; --i) {
        if (shouldErase(items[static_cast<std::size_t>(i)])) items.erase(items.begin() + i);
    }
}

} // namespace tendrio::game
