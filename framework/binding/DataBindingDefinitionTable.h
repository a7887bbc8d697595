#pragma once

#include <memory>
#include <vector>

#include "framework/binding/DataBindingDefinition.h"

namespace tendrio {

class DataBindingValueBase;

/// The definitions of one source. Builders fill it; at run time it is only read.
class DataBindingDefinitionTable {
public:
    /// Null when no entry has that ID.
    const DataBindingDefinition* TryGet(int id) const;
    /// An empty definition of the value's type, under the lowest free ID.
    DataBindingDefinition& Add(const DataBindingValueBase& value);

    /// Adds a definition that holds `target`, and gives its ID.
    template <class T>
    int Define(T& target) {
        auto definition = std::make_unique<DataBindingDefinitionOf<T>>(LowestFreeID());
        definition->Value = target;
        return _list.emplace_back(std::move(definition))->ID();
    }

    /// Beside plain assignability, a component stands for its object or transform, and an object for its transform.
    static bool IsAssignable(const DataBindingValueBase& value, const DataBindingDefinition& definition);
    std::vector<const DataBindingDefinition*> IterateDefinitionsFor(const DataBindingValueBase& value) const;

private:
    int LowestFreeID() const;

    std::vector<std::unique_ptr<DataBindingDefinition>> _list;
};

class IDataBindingSource {
public:
    virtual ~IDataBindingSource() = default;
    virtual const DataBindingDefinitionTable& Definitions() const = 0;
};

} // namespace tendrio
