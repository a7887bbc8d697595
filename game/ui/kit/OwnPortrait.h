#pragma once

#include "game/core/content/TendrioSkinCatalog.h"
#include "platform/graphics/Sprite.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Image.h"

namespace tendrio::game {

/// Marks an image as a picture of the player's own hero, which the UI root dresses in the equipped skin.
class OwnPortrait final : public Component {
public:
    /// Which of a skin's sprites it shows.
    using Pose = std::string TendrioSkinData::*;

    explicit OwnPortrait(Pose pose) : _pose(pose) {}

    void Wear(TendrioColor color) {
        GetComponent<Image>()->SetSprite(Resources::Load<Sprite>(TendrioSkinCatalog::GetSkin(color).*_pose));
    }

private:
    Pose _pose;
};

} // namespace tendrio::game
