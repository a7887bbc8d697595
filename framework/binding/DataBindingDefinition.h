#pragma once

#include <string>

#include "framework/core/reflection/TypeInfo.h"
#include "platform/scene/GameObject.h"

namespace tendrio {

/// A numbered slot that holds a scene object or a component, so that a reusable behaviour can name it by number.
class DataBindingDefinition {
public:
    virtual ~DataBindingDefinition() = default;

    /// From 1.
    int ID() const { return _id; }
    std::string Name() const { return Type().name + ' ' + std::to_string(_id); }
    virtual const TypeInfo& Type() const = 0;

    /// Null unless it holds a live component.
    virtual Component* HeldComponent() const = 0;
    /// The object that it holds, or its component's; null when that is gone.
    virtual GameObject* HeldObject() const = 0;

protected:
    explicit DataBindingDefinition(int id) : _id(id) {}

private:
    int _id;
};

/// `T` is GameObject or a component class.
template <class T>
class DataBindingDefinitionOf : public DataBindingDefinition {
public:
    explicit DataBindingDefinitionOf(int id) : DataBindingDefinition(id) {}

    const TypeInfo& Type() const override { return TypeOf<T>(); }
    Component* HeldComponent() const override {
        if constexpr (std::derived_from<T, Component>) return Value.Get();
        return nullptr;
    }
    GameObject* HeldObject() const override {
        if constexpr (std::same_as<T, GameObject>) return Value.Get();
        return HeldComponent() ? &HeldComponent()->Owner() : nullptr;
    }

    Handle<T> Value;
};

} // namespace tendrio
