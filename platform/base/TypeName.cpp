/*
 * Demangles a runtime type name, then cuts every namespace qualifier out of it, including those
 * within template arguments.
 */
#include "platform/base/TypeName.h"

#include <cctype>
#include <cstdlib>
#include <memory>

#include <cxxabi.h>

#include "platform/base/Strings.h"

namespace tendrio {

std::string TypeName(const std::type_info& type) {
    // The demangler allocates with malloc, hence `std::free`; on failure it yields null and the
    // raw name is used.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
    // This goes first because the loop below steps back over identifier characters only and would
    // stop at the closing parenthesis.
    std::string name = ReplaceAll(demangled ? demangled.get() : type.name(), "(anonymous namespace)::", "");
    // Each pass removes one qualifier: "std::vector<tendrio::User>" becomes
    // "vector<tendrio::User>", then "vector<User>".
    for (std::size_t end; (end = name.find("::")) != std::string::npos;) {
        std::size_t start = end;
        while (start > 0 && (std::isalnum(name[start - 1]) || name[start - 1] == '_')) --start;
        name.erase(start, end + 2 - start);
    }
    if (name.ends_with('*')) name.pop_back();
    return name;
}

} // namespace tendrio
