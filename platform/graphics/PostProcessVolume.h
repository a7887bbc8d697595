#pragma once

#include <memory>

#include "platform/graphics/LastEnabled.h"
#include "platform/graphics/PostProfile.h"

namespace tendrio {

/// Gives the whole world its post effects, when the camera asks for them. The profile is read afresh in each frame.
class PostProcessVolume : public LastEnabled<PostProcessVolume> {
public:
    /// May be null.
    const std::shared_ptr<PostProfile>& Profile() const { return _profile; }
    void SetProfile(std::shared_ptr<PostProfile> profile) { _profile = std::move(profile); }

private:
    std::shared_ptr<PostProfile> _profile;
};

} // namespace tendrio
