#pragma once

#include <string>

#include "app/startup/levels/LevelsService.h"
#include "framework/core/values/OptionalValue.h"

namespace tendrio::app {

/// Sits in the app's first scene: sets the frame rate and loads the first level, which runs the backend's start-up.
class Bootstrap : public Component, public IInjectDependency {
public:
    /// While it is off, the current level is loaded.
    OptionalValue<std::string> StartingScene;

    void InjectDependencies() override;

private:
    void OnCreate() override;
    void OnFirstFrame() override;

    Handle<LevelsService> _levels;
};

} // namespace tendrio::app
