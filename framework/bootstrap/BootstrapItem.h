#pragma once

#include <memory>
#include <vector>

#include "framework/core/IPreCache.h"
#include "framework/core/values/InterfaceReference.h"
#include "framework/injection/DependencyInjector.h"
#include "platform/scene/Template.h"

namespace tendrio {

/// A service with work to do in the bootstrap's last two passes.
class IBootstarpService {
public:
    virtual ~IBootstarpService() = default;
    virtual void Configure() = 0;
    virtual void Initialize() = 0;
};

/// On the root of a service's object: who below it takes part in which pass.
class BootstrapPrefab : public Component, public IPreCache {
public:
    void PreCache() override;

    std::vector<InterfaceReference<IBootstarpService>> Services;
    std::vector<InterfaceReference<IBindDependency>> Sources;
    std::vector<InterfaceReference<IInjectDependency>> Targets;
};

/// One entry of the bootstrap's list, with an operation for each pass.
class BootstrapItem {
public:
    virtual ~BootstrapItem() = default;
    virtual void PreCache() = 0;
    virtual void Load() = 0;
    virtual void BindDependencies() = 0;
    virtual void InjectDependencies() = 0;
    virtual void Configure() = 0;
    virtual void Initialize() = 0;
};

/// A service made from a template. Its copy outlives scenes, and is inactive until the end of Initialize.
class BootstrapGameObjectItem : public BootstrapItem {
public:
    explicit BootstrapGameObjectItem(Template prefab) : _prefab(std::move(prefab)) {}

    static GameObject& InstantiateDisabled(const Template& prefab) { return prefab.InstantiateInactive(); }

    /// Makes the template carry a BootstrapPrefab.
    void PreCache() override;
    void Load() override;
    void BindDependencies() override;
    void InjectDependencies() override;
    void Configure() override;
    void Initialize() override;

private:
    Template _prefab;
    Handle<BootstrapPrefab> _instance;
};

/// A service that is a configuration asset. It takes part in the passes whose interfaces it implements.
class BootstrapScriptableObjectItem : public BootstrapItem {
public:
    explicit BootstrapScriptableObjectItem(std::shared_ptr<ScriptableObject> asset) : _asset(std::move(asset)) {}

    void PreCache() override {}
    void Load() override {}
    void BindDependencies() override { CallIfImplemented(&IBindDependency::BindDependencies); }
    void InjectDependencies() override { CallIfImplemented(&IInjectDependency::InjectDependencies); }
    void Configure() override { CallIfImplemented(&IBootstarpService::Configure); }
    void Initialize() override { CallIfImplemented(&IBootstarpService::Initialize); }

private:
    template <class Interface>
    void CallIfImplemented(void (Interface::*step)()) {
        if (auto* service = dynamic_cast<Interface*>(_asset.get())) (service->*step)();
    }

    std::shared_ptr<ScriptableObject> _asset;
};

} // namespace tendrio
