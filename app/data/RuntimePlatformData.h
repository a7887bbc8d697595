#pragma once

#include "framework/core/values/OptionalValue.h"

namespace tendrio::app {

/// A setting that differs between the stores, such as an ad unit. The desktop stands in for Android.
template <class T>
struct RuntimePlatformData {
    T Android{};
    T iOS{};
    OptionalValue<T> Editor{};

    const T& Value() const { return Android; }
};

} // namespace tendrio::app
