#pragma once

#include <memory>
#include <optional>

#include "platform/graphics/PostProfile.h"

namespace tendrio {
class PostProcessVolume;
}

namespace tendrio::game {

/// Heats up the post pass from one value: at energy 0 the profile is as it was found, at 1 it glows its most.
class FenkPostFx {
public:
    /// None without a volume or a profile.
    static std::optional<FenkPostFx> Attach(const PostProcessVolume* volume);

    void SetEnergy(float energy);

private:
    explicit FenkPostFx(std::shared_ptr<PostProfile> profile);

    std::shared_ptr<PostProfile> _profile;
    Bloom _bloom;
    ColorAdjustments _color;
    Vignette _vignette;
    /// The energy last written to the profile; none has been before the first.
    float _applied = -1;
};

} // namespace tendrio::game
