#pragma once

#include "platform/physics/Body.h"

namespace tendrio {

struct ForceValue {
    ForceMode Mode = ForceMode::Force;
    float Value = 0;
};

struct ForceValue2D {
    ForceMode2D Mode = ForceMode2D::Force;
    float Value = 0;
};

/// One of the 32 object layers; larger numbers wrap.
struct LayerField {
    int Index = 0;

    constexpr LayerMask Mask() const { return LayerMask{1} << (Index & 31); }
};

} // namespace tendrio
