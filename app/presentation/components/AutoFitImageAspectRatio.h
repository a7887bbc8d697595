#pragma once

#include "platform/graphics/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/layout/LayoutFitter.h"

namespace tendrio::app {

/// Gives the `AspectRatioFitter` on its object the shape of the sprite of the `Image` there.
class AutoFitImageAspectRatio : public Component {
public:
    void Fit() const {
        const auto& sprite = Handle(GetComponent<Image>())->GetSprite();
        if (sprite) Handle(GetComponent<AspectRatioFitter>())->SetAspectRatio(sprite->Size().x / sprite->Size().y);
    }

private:
    void OnCreate() override { Fit(); }
};

} // namespace tendrio::app
