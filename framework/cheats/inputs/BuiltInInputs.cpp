/*
 * Supplies the resolvers for the built-in inputs. Those for numbers, flags, vectors and text match
 * one exact type, while enumerations are recognised by a delegate that looks for enumerators.
 */
#include "framework/cheats/inputs/BuiltInInputs.h"

namespace tendrio {
namespace {

std::unique_ptr<CheatInputUI> ResolveEnumeration(const ParameterInfo& parameter) {
    // Declining with null lets the menu go on to its next resolver.
    if (parameter.type->enumerators.empty()) return nullptr;
    return std::make_unique<EnumCheatInputUI>(*parameter.type);
}

} // namespace

void StringCheatInputUI::Initialize(RectTransform& element, const CheatLook& look) {
    _box = look.AddTextBox(element.AddChild("Field").Stretch());
}

void EnumCheatInputUI::Prepare(PopupField<const EnumeratorInfo*>& field) const {
    // Each choice is a pointer into the type's own `enumerators`, so the loop must bind by
    // reference: the address of a copy would dangle after its turn. `PopupField::SetValue`
    // compares these pointers, not names or values.
    for (const EnumeratorInfo& enumerator : _enumeration.enumerators)
        field.AddChoice(std::string(enumerator.name), &enumerator);
}

std::vector<CheatInputUIResolver> BuiltInInputResolvers() {
    using Resolver = CheatInputUIResolver;
    return {
        Resolver::ForType<std::int16_t, Int16CheatInputUI>(), Resolver::ForType<std::uint16_t, UInt16CheatInputUI>(),
        Resolver::ForType<std::int32_t, Int32CheatInputUI>(), Resolver::ForType<std::uint32_t, UInt32CheatInputUI>(),
        Resolver::ForType<std::int64_t, Int64CheatInputUI>(), Resolver::ForType<std::uint64_t, UInt64CheatInputUI>(),
        Resolver::ForType<float, FloatCheatInputUI>(),        Resolver::ForType<double, DoubleCheatInputUI>(),
        Resolver::ForType<bool, BoolCheatInputUI>(),          Resolver::ForType<Vector2, Vector2CheatInputUI>(),
        Resolver::ForType<Vector3, Vector3CheatInputUI>(),    Resolver::ForType<Vector4, Vector4CheatInputUI>(),
        Resolver::ForType<std::string, StringCheatInputUI>(), Resolver::FromDelegate(ResolveEnumeration),
    };
}

} // namespace tendrio
