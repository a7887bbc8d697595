#pragma once

#include "platform/ui/Image.h"

namespace tendrio::game {

/// The black layer over the whole screen. The driver animates it.
class FadeView final : public UiComponent {
public:
    explicit FadeView(Image& fadeImage) : _fadeImage(fadeImage) {}

    void SetFade(float alpha) { _fadeImage->SetColor({0, 0, 0, alpha}); }

private:
    Handle<Image> _fadeImage;
};

} // namespace tendrio::game
