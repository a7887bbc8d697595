#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

namespace tendrio {

/// A component that sits on a UI element. Adding it turns a plain transform into a rect.
class UiComponent : public Component {
public:
    RectTransform& Rt() const { return RectTransform::Of(*this); }

protected:
    void OnAttach() override { Owner().GetOrAddComponent<RectTransform>(); }
};

/// A component that is entered in its element's `RectTransform::Parts` while it is enabled. A subclass that overrides
/// one of the two callbacks calls the base's.
template <class T, T* RectTransform::Parts::* Slot>
class UiPart : public UiComponent {
protected:
    void OnEnable() override { Rt().parts.*Slot = static_cast<T*>(this); }
    void OnDisable() override {
        if (Rt().parts.*Slot == this) Rt().parts.*Slot = nullptr;
    }
};

} // namespace tendrio
