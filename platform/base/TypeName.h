#pragma once

#include <string>
#include <typeinfo>

namespace tendrio {

/// A type's name for messages, without namespaces or a pointer's star.
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

} // namespace tendrio
