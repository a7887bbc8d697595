/*
 * Binds parameter types to the fields that edit them. Numbers, flags and vectors need only an
 * alias of `FieldCheatInputUI`, which casts the field's value to the parameter's type: 70000 typed
 * for a `std::int16_t` is read as 4464. Text and enumerations have classes of their own, since
 * text has no separate title and an enumeration is edited as a pointer to an enumerator but handed
 * over as a value.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/cheats/inputs/CheatFields.h"
#include "framework/cheats/inputs/CheatInputUIResolver.h"
#include "framework/core/values/VectorData.h"

/// The inputs that every cheat menu has.
namespace tendrio {

/// These two are typed as 32-bit numbers, of which the low 16 bits count.
using Int16CheatInputUI = FieldCheatInputUI<std::int16_t, NumberField<std::int32_t>>;
using UInt16CheatInputUI = FieldCheatInputUI<std::uint16_t, NumberField<std::uint32_t>>;

using Int32CheatInputUI = FieldCheatInputUI<std::int32_t, NumberField<std::int32_t>>;
using UInt32CheatInputUI = FieldCheatInputUI<std::uint32_t, NumberField<std::uint32_t>>;
using Int64CheatInputUI = FieldCheatInputUI<std::int64_t, NumberField<std::int64_t>>;
using UInt64CheatInputUI = FieldCheatInputUI<std::uint64_t, NumberField<std::uint64_t>>;
using FloatCheatInputUI = FieldCheatInputUI<float, NumberField<float>>;
using DoubleCheatInputUI = FieldCheatInputUI<double, NumberField<double>>;
using BoolCheatInputUI = FieldCheatInputUI<bool, ToggleField>;

using Vector4 = Vector4Data<float>;
using Vector2CheatInputUI = FieldCheatInputUI<Vector2, VectorField<Vector2, &Vector2::x, &Vector2::y>>;
using Vector3CheatInputUI = FieldCheatInputUI<Vector3, VectorField<Vector3, &Vector3::x, &Vector3::y, &Vector3::z>>;
using Vector4CheatInputUI =
    FieldCheatInputUI<Vector4, VectorField<Vector4, &Vector4::X, &Vector4::Y, &Vector4::Z, &Vector4::W>>;

/// Its "Field" takes the whole row, and shows the title while it is empty.
class StringCheatInputUI : public TypedCheatInputUI<std::string> {
public:
    void Initialize(RectTransform& element, const CheatLook& look) override;
    void SetTitle(std::string_view title) override { _box->Placeholder().SetText(title); }
    std::string ReadValue() const override { return _box->Text(); }
    void SetValue(const std::string& text) override { _box->SetText(text); }

private:
    // Set by Initialize, and the other methods use it unchecked, so none of them may be called
    // earlier.
    Handle<InputField> _box;
};

/// Offers the named values of any enumeration.
class EnumCheatInputUI : public FieldCheatInputUI<const EnumeratorInfo*, PopupField<const EnumeratorInfo*>> {
public:
    // Keeps a reference, so the `TypeInfo` must outlive the input.
    explicit EnumCheatInputUI(const TypeInfo& enumeration) : _enumeration(enumeration) {}

    // Unwraps the chosen enumerator, because the inherited version would hand the cheat a pointer
    // in place of the enumeration's value. The enumeration needs at least one enumerator, or
    // reading the field throws.
    std::any ReadObjectValue() const override { return ReadValue()->value; }
    // When the enumerator found is not among the choices, the selection stays as it was.
    void SetObjectValue(const std::any& value) override { SetValue(_enumeration.FindEnumerator(value)); }

private:
    // Initialize calls this once the dropdown exists.
    void Prepare(PopupField<const EnumeratorInfo*>& field) const override;

    const TypeInfo& _enumeration;
};

std::vector<CheatInputUIResolver> BuiltInInputResolvers();

} // namespace tendrio
