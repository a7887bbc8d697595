#include "framework/injection/DependencyHooks.h"

#include "framework/core/EngineExtensions.h"

namespace tendrio {
namespace {

constexpr const char* LostEntry = "a Destroyed Component";

void InjectAll(const std::vector<InterfaceReference<IInjectDependency>>& targets) {
    for (const auto& target : targets) {
        if (target.Value()) {
            DependencyInjector::Inject(*target.Value());
        } else {
            Log::Error("No {0} Found On {1} To Inject To", TypeName<IInjectDependency>(), LostEntry);
        }
    }
}

} // namespace

SceneDependencyHook& SceneDependencyHook::Create() {
    InstallBakeHook();
    return GameObject::Create("Scene Dependency Injector").AddComponent<SceneDependencyHook>();
}

void SceneDependencyHook::Cache() {
    const auto sources = EngineExtensions::GetComponents<IBindDependency>(Search::IncludeInactive);
    _sources.assign(sources.begin(), sources.end());
    _targets.clear();
    for (IInjectDependency* target : EngineExtensions::GetComponents<IInjectDependency>(Search::IncludeInactive)) {
        if (!dynamic_cast<Component&>(*target).Owner().GetComponentInParent<PrefabDependencyInjector>())
            _targets.emplace_back(target);
    }
}

void SceneDependencyHook::OnCreate() {
    for (const auto& source : _sources) {
        if (source.Value()) {
            source.Value()->BindDependencies();
        } else {
            Log::Error("No {0} Found On {1} To Register Sources From", TypeName<IBindDependency>(), LostEntry);
        }
    }
    InjectAll(_targets);
    Owner().Destroy();
}

void PrefabDependencyInjector::PreCache() {
    _targets = InterfaceReference<IInjectDependency>::AllIn(Owner());
}

void PrefabDependencyInjector::Inject() {
    InjectAll(_targets);
}

} // namespace tendrio
