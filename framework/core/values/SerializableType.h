#pragma once

#include <string>

#include "framework/core/reflection/TypeInfo.h"

namespace tendrio {

/// A type kept by its qualified name. A default one is none.
class SerializableType {
public:
    SerializableType() = default;
    SerializableType(const TypeInfo& type) : _id(type.QualifiedName()), _value(&type) {}
    /// From a stored name; one that no type has gives none.
    explicit SerializableType(std::string id) : _id(std::move(id)), _value(Load(_id)) {}

    /// No name and no type.
    static SerializableType None() { return {}; }
    /// Null for an empty name and for one that no type has.
    static const TypeInfo* Load(std::string_view id) { return id.empty() ? nullptr : TypeInfo::Find(id); }

    const std::string& ID() const { return _id; }
    const TypeInfo* Value() const { return _value; }

    bool operator==(const SerializableType& other) const { return _value == other._value; }

private:
    std::string _id;
    const TypeInfo* _value = nullptr;
};

} // namespace tendrio
