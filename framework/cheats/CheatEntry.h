#pragma once

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/reflection/TypeInfo.h"
#include "platform/base/Handle.h"

namespace tendrio {

class CheatMenu;

/// Marks a method as a cheat, in its class's `Describe`:
///
///     hero.Method("Heal", &Hero::Heal, {"amount", 10}).attributes = {CheatAttribute{.Section = "Hero"}};
struct CheatAttribute {
    std::optional<std::string> Description{}, Section{};
};

/// A method with the object that it is called on. Rows are never removed, so it may outlive that object.
class CheatFunction {
public:
    CheatFunction() = default;
    /// For a static method.
    CheatFunction(MethodInfo method) : _method(std::move(method)) {}
    template <std::derived_from<Tracked> T>
    CheatFunction(T& target, MethodInfo method) : _method(std::move(method)), _target(&target), _life(target.Life()) {}

    const MethodInfo& Method() const { return _method; }
    /// A task that the method returns runs on by itself. Throws DeadHandleError once the target is gone.
    void Invoke(const std::vector<std::any>& arguments) const;

private:
    MethodInfo _method;
    std::any _target;
    std::optional<LifeSign> _life;
};

/// What one row of the cheat menu stands for. The setters chain.
class CheatEntry {
public:
    std::string Title;
    /// Not shown.
    std::string Description;
    /// None means "Cheats".
    std::optional<std::string> Section;
    CheatFunction Function;

    /// An entry for each method of `T` that is marked with a CheatAttribute.
    template <class T>
    static std::vector<CheatEntry> Parse(T& target) {
        std::vector<CheatEntry> entries;
        for (const MethodInfo& method : TypeOf<T>().methods) {
            if (auto entry = FromMarked({target, method})) entries.push_back(std::move(*entry));
        }
        return entries;
    }

    CheatEntry& SetTitle(std::string title);
    CheatEntry& SetDescription(std::string description);
    CheatEntry& SetSection(std::optional<std::string> section);
    /// An entry that has no title yet takes one from the method's name.
    CheatEntry& SetFunction(CheatFunction function);

    void Register(CheatMenu& menu) const;
    void Invoke(const std::vector<std::any>& arguments) const { Function.Invoke(arguments); }

private:
    static std::optional<CheatEntry> FromMarked(const CheatFunction& function);
};

} // namespace tendrio
