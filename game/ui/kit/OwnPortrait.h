#pragma once

#include "game/core/content/TendrioSkinCatalog.h"
#include "platform/graphics/Sprite.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Image.h"

namespace tendrio::game {

/// An image of a hero that the UI root dresses in the skin that its side wears.
class SkinPortrait : public Component {
public:
    /// Which of a skin's sprites it shows.
    using Pose = std::string TendrioSkinData::*;

    explicit SkinPortrait(Pose pose) : _pose(pose) {}

    void Wear(TendrioColor color) {
        GetComponent<Image>()->SetSprite(Resources::Load<Sprite>(TendrioSkinCatalog::GetSkin(color).*_pose));
    }

private:
    Pose _pose;
};

/// A picture of the player's own hero, in the equipped skin.
class OwnPortrait final : public SkinPortrait {
public:
    using SkinPortrait::SkinPortrait;
};

/// A picture of the rival's hero on the duels' cards, in the skin that the rival wore in the run.
class RivalPortrait final : public SkinPortrait {
public:
    using SkinPortrait::SkinPortrait;
};

} // namespace tendrio::game
