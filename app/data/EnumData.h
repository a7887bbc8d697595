#pragma once

#include <array>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "platform/base/TypeName.h"

namespace tendrio::app {

/// One value for each member of a small enumeration. The template lists the members in the order in which the values
/// are given and walked: `for (const auto& [key, value] : data)`. Any other key throws std::out_of_range.
template <class T, auto First, decltype(First)... Rest>
class EnumData {
public:
    using Key = decltype(First);
    using Pair = std::pair<Key, T>;

    EnumData() : EnumData(T{}) {}
    explicit EnumData(const T& value) : _entries{Pair{First, value}, Pair{Rest, value}...} {}
    EnumData(T first, std::conditional_t<true, T, decltype(Rest)>... rest)
        requires(sizeof...(Rest) > 0)
        : _entries{Pair{First, std::move(first)}, Pair{Rest, std::move(rest)}...} {}

    const T& Get(Key key) const { return _entries[IndexOf(key)].second; }
    void Set(Key key, T value) { (*this)[key] = std::move(value); }
    const T& operator[](Key key) const { return Get(key); }
    T& operator[](Key key) { return _entries[IndexOf(key)].second; }

    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    std::size_t IndexOf(Key key) const {
        for (std::size_t index = 0; index < _entries.size(); ++index) {
            if (_entries[index].first == key) return index;
        }
        throw std::out_of_range(fmt::format("No Enum {0} Value {1} Defined", TypeName<Key>(), static_cast<int>(key)));
    }

    std::array<Pair, 1 + sizeof...(Rest)> _entries;
};

} // namespace tendrio::app
