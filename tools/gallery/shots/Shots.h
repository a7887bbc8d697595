#pragma once

#include <string_view>

#include "tools/gallery/Gallery.h"

/// Each area of the game has one source file here that walks its cards through all their states.
namespace tendrio::gallery {

void ShootMenu(Gallery& gallery);

struct Area {
    std::string_view name;
    void (*shoot)(Gallery&);
};

inline constexpr Area Areas[] = {
    {"menu", ShootMenu},
};

} // namespace tendrio::gallery
