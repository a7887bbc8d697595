#pragma once

#include "framework/binding/DataBindingDefinitionTable.h"

namespace tendrio {

/// A reference to a definition by its number; 0 is unbound.
class DataBindingValueBase {
public:
    virtual ~DataBindingValueBase() = default;

    bool IsEmpty() const { return ID == 0; }
    virtual const TypeInfo& Type() const = 0;
    /// Throws std::logic_error, and keeps the last value, when the source has no fitting definition of that number.
    virtual void Evaluate(const IDataBindingSource& source) = 0;
    virtual std::unique_ptr<DataBindingDefinition> CreateDefinition(int id) const = 0;

    int ID = 0;

protected:
    const DataBindingDefinition& RequireDefinition(const IDataBindingSource& source) const;
};

template <class T>
class DataBindingValue : public DataBindingValueBase {
public:
    DataBindingValue() = default;
    explicit DataBindingValue(int id) { ID = id; }

    const TypeInfo& Type() const override { return TypeOf<T>(); }
    void Evaluate(const IDataBindingSource& source) override {
        Value = IsEmpty() ? nullptr : TargetOf(RequireDefinition(source));
    }
    std::unique_ptr<DataBindingDefinition> CreateDefinition(int id) const override {
        return std::make_unique<DataBindingDefinitionOf<T>>(id);
    }

    /// The result of the last evaluation.
    Handle<T> Value;

private:
    static T* TargetOf(const DataBindingDefinition& definition) {
        if constexpr (std::same_as<T, GameObject>) {
            return definition.HeldObject();
        } else if constexpr (std::same_as<T, Transform>) {
            return definition.HeldObject() ? &definition.HeldObject()->GetTransform() : nullptr;
        } else {
            return dynamic_cast<T*>(definition.HeldComponent());
        }
    }
};

} // namespace tendrio
