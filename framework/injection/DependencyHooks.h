#pragma once

#include <vector>

#include "framework/core/IPreCache.h"
#include "framework/core/values/InterfaceReference.h"
#include "framework/injection/DependencyInjector.h"

/// The components that wire a scene and the copies of a template. They wake before ordinary components, in this order.
namespace tendrio {

class SceneAwakeHook : public Component {
    int ExecutionOrder() const override { return -200; }
};

/// Binds and then injects its scene's components, inactive ones too. It then destroys its object, so it sits alone.
class SceneDependencyHook : public Component, public IPreCache {
public:
    /// Adds one to the scene that is being built.
    static SceneDependencyHook& Create();

    void Cache();
    bool HasMembers() const { return !_sources.empty() || !_targets.empty(); }

    /// Last, so that it finds what other bake steps add.
    int Order() const override { return 1000; }
    void PreCache() override { Cache(); }

private:
    int ExecutionOrder() const override { return -100; }
    void OnCreate() override;

    std::vector<InterfaceReference<IBindDependency>> _sources;
    std::vector<InterfaceReference<IInjectDependency>> _targets;
};

/// Injects the components on its object and below it, which the scene's hook therefore leaves alone.
class PrefabDependencyInjector : public Component, public IPreCache {
public:
    void PreCache() override;
    void Inject();

private:
    int ExecutionOrder() const override { return -90; }
    void OnCreate() override { Inject(); }

    std::vector<InterfaceReference<IInjectDependency>> _targets;
};

} // namespace tendrio
