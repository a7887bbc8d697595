/*
 * Keeps numbered definitions and finds them again, by number or by the type that a value asks for.
 */
#include "framework/binding/DataBindingDefinitionTable.h"

#include "framework/binding/DataBindingValue.h"

namespace tendrio {

const DataBindingDefinition* DataBindingDefinitionTable::TryGet(int id) const {
    for (const auto& definition : _list) {
        if (definition->ID() == id) return definition.get();
    }
    return nullptr;
}

DataBindingDefinition& DataBindingDefinitionTable::Add(const DataBindingValueBase& value) {
    // The list owns its definitions through pointers, so the returned reference stays good when
    // the list grows.
    return *_list.emplace_back(value.CreateDefinition(LowestFreeID()));
}

bool DataBindingDefinitionTable::IsAssignable(const DataBindingValueBase& value,
                                              const DataBindingDefinition& definition) {
    const TypeInfo& wanted = value.Type();
    // Whatever a definition holds has an object and a transform.
    return &wanted == &TypeOf<GameObject>() || &wanted == &TypeOf<Transform>() ||
           definition.Type().IsAssignableTo(wanted);
}

std::vector<const DataBindingDefinition*> DataBindingDefinitionTable::IterateDefinitionsFor(
    const DataBindingValueBase& value) const {
    // These pointers are borrowed from the table, which has to outlive them.
    std::vector<const DataBindingDefinition*> fitting;
    for (const auto& definition : _list) {
        if (IsAssignable(value, *definition)) fitting.push_back(definition.get());
    }
    return fitting;
}

int DataBindingDefinitionTable::LowestFreeID() const {
    // Numbering starts at 1 because 0 marks an unbound value. Gaps are filled again: with 1, 2 and
    // 4 taken, the result is 3.
    int id = 1;
    while (TryGet(id)) ++id;
    return id;
}

} // namespace tendrio
