/*
 * Looks up the definition that a value refers to, and throws unless there is one of a fitting
 * type.
 */
#include "framework/binding/DataBindingValue.h"

#include <stdexcept>

#include <fmt/core.h>

namespace tendrio {

const DataBindingDefinition& DataBindingValueBase::RequireDefinition(const IDataBindingSource& source) const {
    // Evaluate deals with 0 before it comes here, so an ID without an entry is an error.
    const DataBindingDefinition* definition = source.Definitions().TryGet(ID);
    if (!definition) throw std::logic_error(fmt::format("No Valid Definition For Type ({0}) Assigned", Type().name));
    if (!DataBindingDefinitionTable::IsAssignable(*this, *definition)) {
        throw std::logic_error(
            fmt::format("Can't Parse ({0}) Value From ({1}) Definition", Type().name, TypeName(typeid(*definition))));
    }
    return *definition;
}

} // namespace tendrio
