#pragma once

#include <functional>
#include <memory>

#include "framework/cheats/inputs/CheatInputUI.h"
#include "framework/core/reflection/TypeInfo.h"

namespace tendrio {

class CheatMenu;

/// Looks at a parameter of a cheat, and makes an input for it or declines with null.
class CheatInputUIResolver {
public:
    using ResolveDelegate = std::function<std::unique_ptr<CheatInputUI>(const ParameterInfo&)>;
    using CreateDelegate = std::function<std::unique_ptr<CheatInputUI>()>;

    static CheatInputUIResolver FromDelegate(ResolveDelegate function);
    /// For parameters of exactly that type.
    static CheatInputUIResolver ForType(const TypeInfo& target, CreateDelegate creator);
    /// Each input is made from copies of `arguments`.
    template <class TData, std::derived_from<TypedCheatInputUI<TData>> TInput, class... Args>
    static CheatInputUIResolver ForType(Args... arguments) {
        return ForType(TypeOf<TData>(), [arguments...] { return std::make_unique<TInput>(arguments...); });
    }

    std::unique_ptr<CheatInputUI> TryResolve(const ParameterInfo& parameter) const { return _function(parameter); }
    void Register(CheatMenu& menu, bool prioritize = false) const;

private:
    explicit CheatInputUIResolver(ResolveDelegate function) : _function(std::move(function)) {}

    ResolveDelegate _function;
};

} // namespace tendrio
