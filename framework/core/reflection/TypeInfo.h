#pragma once

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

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

struct MethodInfo : MemberInfo {
    std::vector<ParameterInfo> parameters;
    /// A `std::function` of the method's signature, bound to `target`: a pointer to the declaring class, or empty for a
    /// static method.
    std::function<std::any(const std::any& target)> bind;

    template <class Owner, class Result, class... Args>
    static MethodInfo Of(std::string name, Result (Owner::*method)(Args...)) {
        return {
            {std::move(name)}, {{"", &TypeOf<std::decay_t<Args>>()}...}, [method](const std::any& target) -> std::any {
                return std::function<Result(Args...)>(std::bind_front(method, std::any_cast<Owner*>(target)));
            }};
    }
    template <class Result, class... Args>
    static MethodInfo Of(std::string name, Result (*function)(Args...)) {
        return {{std::move(name)}, {{"", &TypeOf<std::decay_t<Args>>()}...}, [function](const std::any&) -> std::any {
                    return std::function(function);
                }};
    }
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

    bool isInterface = false, isGenericDefinition = false;
    /// For an instance of a template: the type that stands for that template.
    const TypeInfo* genericDefinition = nullptr;
    std::vector<const TypeInfo*> interfaces;
    std::vector<MethodInfo> methods;

private:
    template <class T>
    friend const TypeInfo& TypeOf();

    template <class T>
    void Fill();
    void Enrol();

    const std::type_info* _type = nullptr;
    // A catch clause is the language's one run-time test of whether a class derives from another.
    void (*_throwPointer)() = nullptr;
    bool (*_catchesPointer)(void (*thrower)()) = nullptr;
    std::any (*_makeDefault)() = nullptr;
};

/// Names the class that it describes, so that a derived class does not pick up its base's Describe.
template <class T>
struct TypeDescription {
    TypeInfo& type;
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
    Enrol();
    if constexpr (requires { T::Describe(TypeDescription<T>{*this}); }) T::Describe(TypeDescription<T>{*this});
}

template <class T>
const TypeInfo& TypeOf() {
    static TypeInfo type;
    if (!type._type) type.Fill<T>();
    return type;
}

} // namespace tendrio
