#pragma once

#include "framework/core/values/OptionalValue.h"
#include "framework/ui/UIMenu.h"

namespace tendrio {

/// Shows and hides the element on its object in step with the nearest menu above it.
class HookUIElementFromMenuTransitions : public Component, public IPreCache {
public:
    struct ParameterData {
        /// In seconds of real time.
        OptionalValue<float> Delay;
    };

    /// The element follows only those that are on.
    OptionalValue<ParameterData> Show, Hide;

    void PreCache() override;

private:
    void OnCreate() override;
    Task<> Follow(OptionalValue<ParameterData> edge, UIElement::DisplayStateMode from);

    Handle<UIMenu> _menu;
    Handle<UIElement> _element;
};

} // namespace tendrio
