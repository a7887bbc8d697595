#pragma once

#include <cstdlib>

#include "platform/base/Strings.h"

namespace tendrio {

/// A number from the environment, by which `scripts/soak` makes a short test long.
inline int Setting(const char* variable, int standard) {
    const char* text = std::getenv(variable);
    return ParseInt(text ? text : "").value_or(standard);
}

} // namespace tendrio
