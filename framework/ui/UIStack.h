#pragma once

#include <typeindex>
#include <unordered_map>

#include "framework/core/values/OptionalValue.h"
#include "framework/ui/UIElement.h"
#include "platform/scene/Template.h"

namespace tendrio {

/// Shows screens made from templates one above the other, as its children. A screen leaves the stack by being hidden,
/// by anyone, and then waits for the next push of its template.
class UIStack : public UiComponent, public IPreCache {
public:
    /// Templates are told apart by identity.
    using TemplateRef = std::shared_ptr<const Template>;

    enum class GroundMode { Foreground, Background };

    /// What a stacked element may implement, to hear of its creation, of each push, and of its place.
    struct IAssign {
        virtual ~IAssign() = default;
        virtual void Assign(UIStack& stack) = 0;
    };
    struct IPush {
        virtual ~IPush() = default;
        virtual void OnPush() = 0;
    };
    struct IGround {
        virtual ~IGround() = default;
        virtual void OnGroundChanged(GroundMode mode) = 0;
    };

    OptionalValue<TemplateRef> PushOnStart;
    /// Registered by the bake.
    std::vector<TemplateRef> Definitions;

    void PreCache() override;
    /// False for a known template. Throws for one without a UIElement on its root.
    bool RegisterTemplate(const TemplateRef& screen);

    /// These throw std::invalid_argument for what is not registered. A type stands for its first template.
    UIElement& Push(const TemplateRef& screen);
    UIElement& Push(const std::type_info& type);
    template <std::derived_from<UIElement> T>
    T& Push() {
        return static_cast<T&>(Push(typeid(T)));
    }
    template <std::derived_from<UIElement> T>
    T& Push(const TemplateRef& screen) {
        return dynamic_cast<T&>(Push(screen));
    }

    /// Swaps it with the top. False when it is the top, or not on the stack.
    bool MoveToForeground(const UIElement& element);
    bool MoveToForeground(const std::type_info& type);
    template <std::derived_from<UIElement> T>
    bool MoveToForeground() {
        return MoveToForeground(typeid(T));
    }

    /// The place of the first match, from the bottom.
    std::optional<int> TryGetInstance(const UIElement& element) const;
    std::optional<int> TryGetInstance(const std::type_info& type) const;
    /// The last is the top.
    const std::vector<Handle<UIElement>>& Instances() const { return _instances; }

private:
    void OnFirstFrame() override;

    UIElement& CreateInstance(const TemplateRef& screen);
    void Retire(UIElement& element, const TemplateRef& screen);
    bool SwapWithTop(int index);

    /// The idle instances of each registered template.
    std::unordered_map<TemplateRef, std::vector<Handle<UIElement>>> _pools;
    std::unordered_map<std::type_index, TemplateRef> _templateOfType;
    std::vector<Handle<UIElement>> _instances;
};

} // namespace tendrio
