#pragma once

#include "platform/base/Event.h"
#include "platform/ui/controls/Selectable.h"

namespace tendrio {

/// Raises `OnClick` for a tap on any graphic of its element or below it.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> OnClick;

    void OnPointerClick(const PointerEvent&) override {
        if (IsInteractable()) OnClick.Raise();
    }
};

} // namespace tendrio
