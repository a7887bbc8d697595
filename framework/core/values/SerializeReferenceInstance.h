#pragma once

#include <memory>

#include "framework/core/reflection/TypeInfo.h"

namespace tendrio {

/// A slot for one instance of any class derived from `T`, chosen by whoever builds the asset. Copies share it.
template <class T>
class SerializeReferenceInstance {
public:
    SerializeReferenceInstance() = default;
    template <std::derived_from<T> U>
    SerializeReferenceInstance(std::shared_ptr<U> value) : _value(std::move(value)) {}

    /// Null for an empty slot.
    T* Value() const { return _value.get(); }
    T* operator->() const { return Value(); }
    explicit operator bool() const { return _value != nullptr; }

    static const TypeInfo& ConstraintType() { return TypeOf<T>(); }

private:
    std::shared_ptr<T> _value;
};

} // namespace tendrio
