#pragma once

#include "platform/async/Task.h"
#include "platform/scene/Component.h"

namespace tendrio {
class Image;
}

namespace tendrio::game {

inline constexpr char GameSceneName[] = "Fenk";

/// Loads the game scene behind a bar that fills smoothly, and switches to it once the bar is full.
class SplashLoader final : public Component {
public:
    explicit SplashLoader(Image& loadingFillImage);

private:
    void OnFirstFrame() override { LoadGameAsync(); }
    Task<> LoadGameAsync();

    Handle<Image> _loadingFillImage;
};

} // namespace tendrio::game
