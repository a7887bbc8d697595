#pragma once

#include "framework/injection/DependencyInjector.h"
#include "platform/scene/Component.h"

namespace tendrio::app {

class AudioService;

/// The app has a mixer of its own. This keeps its channels at what the player chose in the game's settings.
class PlayerVolumeLink : public Component, public IInjectDependency {
public:
    void InjectDependencies() override;

private:
    void OnCreate() override;
    void Apply();

    Handle<AudioService> _audio;
};

} // namespace tendrio::app
