#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

#include <fmt/core.h>

#include "framework/core/reflection/TypeInfo.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ScriptableObject.h"

namespace tendrio {

/// A component or an asset, reached through an interface. It keeps an asset alive, but not a component.
template <class TInterface>
class InterfaceReference {
public:
    InterfaceReference() = default;
    /// Throws std::invalid_argument for a value that is neither.
    InterfaceReference(TInterface* value) : _component(dynamic_cast<Component*>(value)) {
        if (auto* asset = dynamic_cast<ScriptableObject*>(value)) _asset = asset->shared_from_this();
        if (value && !_component && !_asset) {
            throw std::invalid_argument(
                fmt::format("Value ({0}) Not a Component or ScriptableObject", TypeName(typeid(*value))));
        }
    }
    /// These take a target that may not implement the interface.
    explicit InterfaceReference(Component& target) : _component(target) {}
    explicit InterfaceReference(std::shared_ptr<ScriptableObject> target) : _asset(std::move(target)) {}

    /// Null when there is no target, it is gone, or it does not implement the interface.
    TInterface* Value() const {
        return _asset ? dynamic_cast<TInterface*>(_asset.get()) : dynamic_cast<TInterface*>(_component.Get());
    }

    static const TypeInfo& InterfaceType() { return TypeOf<TInterface>(); }

    /// Every implementer on `root` and below it, inactive ones too, depth first.
    static std::vector<InterfaceReference> AllIn(const GameObject& root) {
        const auto found = root.GetComponentsInChildren<TInterface>(Search::IncludeInactive);
        return {found.begin(), found.end()};
    }

private:
    Handle<Component> _component;
    std::shared_ptr<ScriptableObject> _asset;
};

} // namespace tendrio
