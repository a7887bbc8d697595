#include "framework/core/reflection/TypeExtensions.h"

namespace tendrio::TypeExtensions {
namespace {

void RequireGenericDefinition(const TypeInfo& definition) {
    if (definition.isGenericDefinition) return;
    throw std::invalid_argument(Format("Template Type ({0}) not a Generic Type Definition", definition.name));
}

} // namespace

const TypeInfo* TryEvaluateGenericDefinition(const TypeInfo& target, const TypeInfo& definition) {
    RequireGenericDefinition(definition);
    const TypeInfo* type = &target;
    while (type && type->genericDefinition != &definition) type = type->BaseType();
    return type;
}

const TypeInfo* TryEvaluateInterfaceGenericDefinition(const TypeInfo& target, const TypeInfo& definition) {
    if (!definition.isInterface)
        throw std::invalid_argument(Format("Template Type ({0}) not an Interface", definition.name));
    RequireGenericDefinition(definition);
    for (const TypeInfo* type = &target; type; type = type->BaseType()) {
        const auto match = std::ranges::find(type->interfaces, &definition, &TypeInfo::genericDefinition);
        if (match != type->interfaces.end()) return *match;
    }
    return nullptr;
}

} // namespace tendrio::TypeExtensions
