#pragma once

#include <algorithm>
#include <compare>
#include <functional>
#include <ranges>
#include <span>
#include <stdexcept>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Random.h"

namespace tendrio {

enum class CollectionOrderMode { Ascending, Descending };

/// A position counted from a list's start or, as `Index::FromEnd(1)` for the last, from its end.
class Index {
public:
    constexpr Index(int position) : _position(position) {}
    static constexpr Index FromEnd(int position) {
        Index index(-position);
        index._fromEnd = true;
        return index;
    }

    constexpr int Resolve(int count) const { return _fromEnd ? count + _position : _position; }

private:
    int _position;
    bool _fromEnd = false;
};

/// For vectors, arrays and spans. A position outside the list throws std::out_of_range.
namespace CollectionExtensions {

namespace detail {
int CountOf(const auto& list) {
    return static_cast<int>(std::ranges::size(list));
}
} // namespace detail

/// Null outside the list.
template <std::ranges::random_access_range List>
auto* TryIndex(List& list, Index index) {
    const int position = index.Resolve(detail::CountOf(list));
    return position >= 0 && position < detail::CountOf(list) ? &list[position] : nullptr;
}

namespace detail {
auto& At(auto& list, int position) {
    if (auto* item = TryIndex(list, position)) return *item;
    throw std::out_of_range("The Index Lies Outside The List");
}
} // namespace detail

auto& ClampIndex(auto& list, Index index) {
    const int count = detail::CountOf(list);
    return detail::At(list, Clamp(index.Resolve(count), 0, count - 1));
}

/// Wraps forward only: a negative remainder is outside the list.
auto& RepeatIndex(auto& list, Index index) {
    const int count = detail::CountOf(list);
    return detail::At(list, index.Resolve(count) % std::max(count, 1));
}

auto& GetRandom(auto& list) {
    return detail::At(list, Random::Range(0, detail::CountOf(list)));
}

/// One pass, in which each position swaps with any position of the whole list.
void Shuffle(auto&& list) {
    for (auto& item : list) std::swap(item, GetRandom(list));
}

auto Segment(auto& array, int offset, int count) {
    if (offset < 0 || count < 0 || count > detail::CountOf(array) - offset)
        throw std::invalid_argument("The Segment Lies Outside The Array");
    return std::span(array).subspan(offset, count);
}
auto Segment(auto& array, int count) {
    return Segment(array, 0, count);
}

/// Makes room for `required` more.
template <class T>
void EnsureCapacity(std::vector<T>& list, std::size_t required) {
    list.reserve(list.size() + required);
}

void ForAll(auto&& sequence, auto action) {
    for (auto&& item : sequence) action(item);
}

void OrderVia(auto& list, CollectionOrderMode mode, auto keyOf) {
    switch (mode) {
        case CollectionOrderMode::Ascending: std::ranges::sort(list, std::less{}, keyOf); return;
        case CollectionOrderMode::Descending: std::ranges::sort(list, std::greater{}, keyOf); return;
    }
    throw std::invalid_argument("Unknown Order Mode");
}

template <class T>
int Compare(const T& x, const T& y) {
    return x < y ? -1 : y < x ? 1 : 0;
}

} // namespace CollectionExtensions
} // namespace tendrio
