#pragma once

#include <algorithm>
#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "framework/core/reflection/EnumNames.h"
#include "platform/base/TypeName.h"

/// Run-time descriptions of types, for the little that needs them. `TypeOf<T>()` knows any type's name, default value
/// and assignability. A class tells more by having `static void Describe(TypeDescription<Self> description)`, which
/// fills in its TypeInfo.
namespace tendrio {

class TypeInfo;
template <class T>
const TypeInfo& TypeOf();

/// Something that carries attributes, which are plain structs.
struct MemberInfo {
    std::string name;
    std::vector<std::any> attributes;
    /// The base class, or the method that this one overrides.
    const MemberInfo* inherited = nullptr;
};

struct ParameterInfo {
    std::string name;
    const TypeInfo* type = nullptr;
    /// Empty when none is declared.
    std::any defaultValue;
};

/// How a method's description names a parameter: `{"count"}`, or with a default `{"count", 10}`.
template <class T>
struct Parameter {
    std::string name;
    std::optional<T> defaultValue{};

    ParameterInfo Info() const { return {name, &TypeOf<T>(), defaultValue ? std::any(*defaultValue) : std::any()}; }
};

/// A target is a pointer to the method's class, or empty for a static method. A target or an argument of another type
/// throws std::bad_any_cast.
///
///     MethodInfo::Of("Heal", &Hero::Heal, {"amount", 10}, {"silently"})
struct MethodInfo : MemberInfo {
    std::vector<ParameterInfo> parameters;
    /// A `std::function` of the method's signature.
    std::function<std::any(const std::any& target)> bind;
    /// Takes one argument for each parameter, and drops the result.
    std::function<void(const std::any& target, const std::vector<std::any>& arguments)> invoke;

    template <class Owner, class Result, class... Args>
    static MethodInfo Of(std::string name, Result (Owner::*method)(Args...), Parameter<std::decay_t<Args>>... names) {
        const auto bindTo = [method](const std::any& target) {
            return std::bind_front(method, std::any_cast<Owner*>(target));
        };
        return Make<Result, Args...>(std::move(name), {names.Info()...}, bindTo);
    }
    template <class Result, class... Args>
    static MethodInfo Of(std::string name, Result (*function)(Args...), Parameter<std::decay_t<Args>>... names) {
        const auto bindTo = [function](const std::any&) { return function; };
        return Make<Result, Args...>(std::move(name), {names.Info()...}, bindTo);
    }

private:
    template <class Result, class... Args>
    static MethodInfo Make(std::string name, std::vector<ParameterInfo> parameters, auto bindTo) {
        const auto bind = [bindTo](const std::any& target) -> std::any {
            return std::function<Result(Args...)>(bindTo(target));
        };
        const auto invoke = [bindTo](const std::any& target, const std::vector<std::any>& arguments) {
            [&]<std::size_t... Index>(std::index_sequence<Index...>) {
                bindTo(target)(std::any_cast<std::decay_t<Args>>(arguments.at(Index))...);
            }(std::index_sequence_for<Args...>());
        };
        return {{std::move(name)}, std::move(parameters), bind, invoke};
    }
};

/// One named value of an enumeration.
struct EnumeratorInfo {
    std::string_view name;
    std::any value;
    /// The value as an unsigned number.
    std::uint64_t bits = 0;
};

/// One for each type, so they compare by address.
class TypeInfo : public MemberInfo {
public:
    TypeInfo() = default;
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    /// Among the types that TypeOf has been asked for; null when none has that name.
    static const TypeInfo* Find(std::string_view qualifiedName);

    std::string_view QualifiedName() const { return _type->name(); }
    /// Whether this is `base`, derives from it or implements it.
    bool IsAssignableTo(const TypeInfo& base) const { return this == &base || base._catchesPointer(_throwPointer); }
    /// Zero for a plain value; empty for a class with virtual operations, and for one that needs arguments.
    std::any DefaultValue() const { return _makeDefault ? _makeDefault() : std::any(); }

    const TypeInfo* BaseType() const { return static_cast<const TypeInfo*>(inherited); }

    /// Null for a value that has no name.
    const EnumeratorInfo* FindEnumerator(const std::any& value) const;

    bool isInterface = false, isGenericDefinition = false;
    /// For an instance of a template: the type that stands for that template.
    const TypeInfo* genericDefinition = nullptr;
    std::vector<const TypeInfo*> interfaces;
    std::vector<MethodInfo> methods;
    /// For an enumeration that has names, ascending by their bits.
    std::vector<EnumeratorInfo> enumerators;

private:
    template <class T>
    friend const TypeInfo& TypeOf();

    template <class T>
    void Fill();
    template <NamedEnum T>
    void FillEnumerators();
    void Enrol();

    const std::type_info* _type = nullptr;
    // A catch clause is the language's one run-time test of whether a class derives from another.
    void (*_throwPointer)() = nullptr;
    bool (*_catchesPointer)(void (*thrower)()) = nullptr;
    std::any (*_makeDefault)() = nullptr;
    std::uint64_t (*_bitsOf)(const std::any& enumerator) = nullptr;
};

/// Names the class that it describes, so that a derived class does not pick up its base's Describe.
template <class T>
struct TypeDescription {
    TypeInfo& type;

    /// Lists a method of the class, or one that it inherits. The result is good until the next is listed.
    template <class Owner, class Result, class... Args>
    MethodInfo& Method(std::string name, Result (Owner::*method)(Args...),
                       Parameter<std::decay_t<Args>>... names) const {
        Result (T::*own)(Args...) = method;
        return type.methods.emplace_back(MethodInfo::Of(std::move(name), own, std::move(names)...));
    }
};

template <class T>
void TypeInfo::Fill() {
    name = TypeName<T>();
    _type = &typeid(T);
    _throwPointer = [] { throw static_cast<T*>(nullptr); };
    _catchesPointer = [](void (*thrower)()) {
        try {
            thrower();
        } catch (T*) {
            return true;
        } catch (...) {
        }
        return false;
    };
    if constexpr (!std::is_polymorphic_v<T> && std::is_default_constructible_v<T> && std::is_copy_constructible_v<T>) {
        _makeDefault = [] { return std::any(T{}); };
    }
    if constexpr (NamedEnum<T>) FillEnumerators<T>();
    Enrol();
    if constexpr (requires { T::Describe(TypeDescription<T>{*this}); }) T::Describe(TypeDescription<T>{*this});
}

template <NamedEnum T>
void TypeInfo::FillEnumerators() {
    _bitsOf = [](const std::any& value) { return static_cast<std::uint64_t>(std::any_cast<T>(value)); };
    for (const auto& entry : NamesOf(T{})) enumerators.push_back({entry.name, entry.value, _bitsOf(entry.value)});
    std::ranges::stable_sort(enumerators, {}, &EnumeratorInfo::bits);
}

template <class T>
const TypeInfo& TypeOf() {
    static TypeInfo type;
    if (!type._type) type.Fill<T>();
    return type;
}

} // namespace tendrio
