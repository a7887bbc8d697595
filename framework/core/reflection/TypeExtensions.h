#pragma once

#include <cmath>
#include <stdexcept>

#include "framework/core/reflection/EnumNames.h"
#include "framework/core/reflection/TypeInfo.h"
#include "platform/base/Format.h"
#include "platform/base/Math.h"
#include "platform/base/Strings.h"

/// Questions put to run-time type descriptions. A look-up that finds nothing gives null.
namespace tendrio::TypeExtensions {

template <class Base>
bool IsAssignableTo(const TypeInfo& type) {
    return type.IsAssignableTo(TypeOf<Base>());
}

/// The instance of a template among `target` and its bases, or among its interfaces. Both throw std::invalid_argument
/// for a definition of the wrong kind.
const TypeInfo* TryEvaluateGenericDefinition(const TypeInfo& target, const TypeInfo& definition);
const TypeInfo* TryEvaluateInterfaceGenericDefinition(const TypeInfo& target, const TypeInfo& definition);

/// Throws std::logic_error when the member has two.
template <class T>
const T* TryGetAttribute(const MemberInfo& member, bool inherit) {
    const T* found = nullptr;
    for (const std::any& attribute : member.attributes) {
        const T* match = std::any_cast<T>(&attribute);
        if (match && found)
            throw std::logic_error(Format("More Than One {0} Found On ({1})", TypeName<T>(), member.name));
        if (match) found = match;
    }
    return found || !inherit || !member.inherited ? found : TryGetAttribute<T>(*member.inherited, inherit);
}

template <class T>
bool HasAttribute(const MemberInfo& member, bool inherit) {
    return TryGetAttribute<T>(member, inherit) != nullptr;
}

inline std::any GetDefaultValue(const TypeInfo& type) {
    return type.DefaultValue();
}
inline std::any GetDefaultValue(const ParameterInfo& parameter) {
    return parameter.defaultValue.has_value() ? parameter.defaultValue : GetDefaultValue(*parameter.type);
}

/// Throws std::invalid_argument when the method or the target does not fit.
template <class Signature>
std::function<Signature> CreateDelegate(const MethodInfo& method, const std::any& target = {}) {
    try {
        return std::any_cast<std::function<Signature>>(method.bind(target));
    } catch (const std::bad_any_cast&) {
        throw std::invalid_argument(Format("Can't Bind Method ({0}) As ({1})", method.name, TypeName<Signature>()));
    }
}

namespace detail {
template <class T>
std::optional<T> ParseBasic(std::string_view text) {
    if constexpr (std::same_as<T, bool>) {
        if (EqualsIgnoreCase(Trim(text), "true")) return true;
        return EqualsIgnoreCase(Trim(text), "false") ? std::optional(false) : std::nullopt;
    } else if constexpr (std::integral<T>) {
        const auto number = ParseInt64(text);
        return number ? CheckedCast<T>(*number) : std::nullopt;
    } else {
        return ParseDouble(text);
    }
}

template <class T, class From>
std::optional<T> ConvertBasic(const From& value) {
    if constexpr (std::same_as<T, std::string>) {
        return FormatValue(value);
    } else if constexpr (!std::is_arithmetic_v<From>) {
        return ParseBasic<T>(value);
    } else if constexpr (std::same_as<T, bool> || std::same_as<From, bool> || std::floating_point<T>) {
        return static_cast<T>(value);
    } else if constexpr (std::floating_point<From>) {
        return CheckedCast<T>(std::rint(value));
    } else {
        return CheckedCast<T>(value);
    }
}
} // namespace detail

/// Between numbers, booleans and text; a fraction rounds to even. Throws std::invalid_argument for a value that won't
/// go.
template <class T, class From>
T ConvertChangeType(const From& value) {
    if (const auto converted = detail::ConvertBasic<T>(value)) return *converted;
    throw std::invalid_argument(Format("Can't Convert ({0}) To ({1})", value, TypeName<T>()));
}

} // namespace tendrio::TypeExtensions
