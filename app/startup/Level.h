#pragma once

#include "framework/injection/DependencyInjector.h"
#include "framework/injection/DependencyLocator.h"
#include "platform/scene/Scenes.h"

namespace tendrio::app {

/// Marks a scene as a level. While it lives, the locator gives it as the current one.
class Level : public Component, public IBindDependency {
public:
    /// Its scene's name.
    std::string ID() const { return Scenes::ActiveName(); }

    void BindDependencies() override { DependencyLocator::BindBehaviour(this); }
};

} // namespace tendrio::app
