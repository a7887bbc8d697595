#pragma once

#include <optional>
#include <string>

#include "framework/core/reflection/TypeInfo.h"

/// Markers and drawing hints for tools, to be placed in a MemberInfo's attributes. The running app reads none of them.
namespace tendrio {

struct InjectAttribute {};
struct EnumButtonsAttribute {};
struct DrawChildrenAttribute {};

struct InspectorButtonAttribute {
    std::optional<std::string> Category;
};

struct ScriptableResourceAttribute {
    bool AllowDerived = true;
};

struct EnumDataGeneratorAttribute {};
struct EnumDataGeneratorPropertyDecoratorAttribute {};
struct EnumDataGeneratorFieldDecoratorAttribute {};

struct BoundsFieldAttribute {
    bool UseScale = true, UseRotation = true;
    std::optional<std::string> HandleColor, FrameColor;
    float HandleSize = 2;
};
struct BoxBoundsFieldAttribute : BoundsFieldAttribute {};
struct SphereBoundsFieldAttribute : BoundsFieldAttribute {};
struct CapsuleBoundsFieldAttribute : BoundsFieldAttribute {};

struct KeyValueListStyleAttribute {
    bool Inline = false;
};

struct OptionalValueStyleAttribute {
    bool Inline = false, DrawChildren = false;
};

struct SerializeReferenceInstanceStyle {
    bool Inline = false, DrawChildren = false;
};

/// Where a class picker lists a class: `Category` is a path such as "Transform/Position".
struct SerializeReferenceInstanceDefinition {
    std::optional<std::string> Category, Name;
};

/// The filter of a type picker. Without a constraint every class qualifies.
struct SerializableTypeDefinitionAttribute {
    /// What a new attribute starts with.
    struct Defaults {
        static constexpr const TypeInfo* ConstraintType = nullptr;
        static constexpr bool IncludeConstraint = true, IncludeAbstract = false, IncludeGeneric = false,
                              IncludeNonPublic = false;
    };

    const TypeInfo* ConstraintType = Defaults::ConstraintType;
    bool IncludeConstraint = Defaults::IncludeConstraint, IncludeAbstract = Defaults::IncludeAbstract,
         IncludeGeneric = Defaults::IncludeGeneric, IncludeNonPublic = Defaults::IncludeNonPublic;
};

} // namespace tendrio
