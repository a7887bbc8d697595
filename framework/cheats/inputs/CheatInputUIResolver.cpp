/*
 * Makes resolvers out of plain functions, with the match by type built on top of the general
 * delegate form.
 */
#include "framework/cheats/inputs/CheatInputUIResolver.h"

#include "framework/cheats/CheatMenu.h"

namespace tendrio {

CheatInputUIResolver CheatInputUIResolver::FromDelegate(ResolveDelegate function) {
    return CheatInputUIResolver(std::move(function));
}

CheatInputUIResolver CheatInputUIResolver::ForType(const TypeInfo& target, CreateDelegate creator) {
    // Types are compared by address, and `target` is captured by reference, so it must outlive the
    // resolver and its copies.
    return FromDelegate([&target, creator = std::move(creator)](const ParameterInfo& parameter) {
        return parameter.type == &target ? creator() : nullptr;
    });
}

void CheatInputUIResolver::Register(CheatMenu& menu, bool prioritize) const {
    menu.RegisterInputResolver(*this, prioritize);
}

} // namespace tendrio
