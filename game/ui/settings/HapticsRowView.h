#pragma once

#include "game/ui/kit/SliderToggleHelper.h"
#include "platform/ui/text/Label.h"

namespace tendrio::game {

/// The on/off row for haptics, on the pause card and on the settings card.
class HapticsRowView final : public UiComponent {
public:
    struct Widgets {
        Handle<SliderToggleHelper> toggle;
        Handle<Label> value;
    };

    explicit HapticsRowView(Widgets widgets) : _widgets(std::move(widgets)) {}

    Event<bool> OnToggled;

    /// Raises nothing.
    void Populate(bool enabled);

private:
    void OnCreate() override;
    void Paint(bool enabled);

    Widgets _widgets;
};

} // namespace tendrio::game
