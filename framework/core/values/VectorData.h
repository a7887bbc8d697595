#pragma once

#include <array>
#include <stdexcept>

#include <fmt/core.h>

#include "platform/base/TypeName.h"

/// Two, three or four named components of any type. An index beyond them throws std::out_of_range.
namespace tendrio {

namespace detail {
template <class Vector, class... T>
const auto& ComponentAt(int index, const T&... components) {
    const std::array all{&components...};
    if (index < 0 || index >= std::ssize(all)) {
        throw std::out_of_range(fmt::format("No {0} Component Found For ({1})", index, TypeName<Vector>()));
    }
    return *all[index];
}
} // namespace detail

template <class T>
struct Vector2Data {
    T X{}, Y{};
    const T& operator[](int index) const { return detail::ComponentAt<Vector2Data>(index, X, Y); }
};

template <class T>
struct Vector3Data {
    T X{}, Y{}, Z{};
    const T& operator[](int index) const { return detail::ComponentAt<Vector3Data>(index, X, Y, Z); }
};

template <class T>
struct Vector4Data {
    T X{}, Y{}, Z{}, W{};
    const T& operator[](int index) const { return detail::ComponentAt<Vector4Data>(index, X, Y, Z, W); }
};

} // namespace tendrio
