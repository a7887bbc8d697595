/*
 * Carries template-made services through the start-up passes. BootstrapPrefab gathers the
 * participants under its object into three lists, Load makes the inactive copy, and each later
 * pass walks one of those lists. Load must therefore come before the other passes, and PreCache
 * before Load, so that the copy has a BootstrapPrefab to find.
 */
#include "framework/bootstrap/BootstrapItem.h"

namespace tendrio {
namespace {

template <class Interface, class Step>
void ForEach(const std::vector<InterfaceReference<Interface>>& entries, Step step) {
    for (const auto& entry : entries) {
        // A reference that yields null is skipped.
        if (Interface* member = entry.Value()) std::invoke(step, *member);
    }
}

} // namespace

void BootstrapPrefab::PreCache() {
    Services = InterfaceReference<IBootstarpService>::AllIn(Owner());
    Sources = InterfaceReference<IBindDependency>::AllIn(Owner());
    Targets = InterfaceReference<IInjectDependency>::AllIn(Owner());
}

void BootstrapGameObjectItem::PreCache() {
    _prefab.build = [build = std::move(_prefab.build)](GameObject& root) {
        build(root);
        // A template that already builds this component doesn't get a second one.
        root.GetOrAddComponent<BootstrapPrefab>();
    };
}

void BootstrapGameObjectItem::Load() {
    GameObject& copy = InstantiateDisabled(_prefab);
    _instance = copy.GetComponent<BootstrapPrefab>();
    copy.KeepAcrossScenes();
}

void BootstrapGameObjectItem::BindDependencies() {
    ForEach(_instance->Sources, &IBindDependency::BindDependencies);
}

void BootstrapGameObjectItem::InjectDependencies() {
    ForEach(_instance->Targets, DependencyInjector::Inject);
}

void BootstrapGameObjectItem::Configure() {
    ForEach(_instance->Services, &IBootstarpService::Configure);
}

void BootstrapGameObjectItem::Initialize() {
    ForEach(_instance->Services, &IBootstarpService::Initialize);
    // Waking comes last, when the services on this object have all been initialized.
    _instance->SetActive(true);
}

} // namespace tendrio
