#include "framework/core/reflection/TypeInfo.h"

#include <map>

namespace tendrio {
namespace {

std::map<std::string_view, const TypeInfo*>& KnownTypes() {
    static std::map<std::string_view, const TypeInfo*> types;
    return types;
}

} // namespace

const TypeInfo* TypeInfo::Find(std::string_view qualifiedName) {
    const auto known = KnownTypes().find(qualifiedName);
    return known == KnownTypes().end() ? nullptr : known->second;
}

const EnumeratorInfo* TypeInfo::FindEnumerator(const std::any& value) const {
    if (enumerators.empty()) return nullptr;
    const auto match = std::ranges::find(enumerators, _bitsOf(value), &EnumeratorInfo::bits);
    return match == enumerators.end() ? nullptr : &*match;
}

void TypeInfo::Enrol() {
    KnownTypes()[QualifiedName()] = this;
}

} // namespace tendrio
