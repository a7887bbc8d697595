#pragma once

#include <optional>

#include "platform/ui/UiComponent.h"

namespace tendrio::game {

/// The base of the components that place elements by the screen's edges, from inside a panel that is centred on the
/// canvas and scaled by `UiKit::WidthFit`. It fits again in the late frame, but only after the screen has changed, so
/// that an animation may move the elements in between.
class ScreenFitter : public UiComponent {
public:
    /// Makes the next late frame fit again.
    void Invalidate() { _fitted.reset(); }

protected:
    /// In canvas units.
    struct Frame {
        Vector2 canvas;
        float fit = 1;
        float safeTop = 0;
        float safeBottom = 0;
        float panelHeight = 0;

        bool operator==(const Frame&) const = default;
    };

    void Refit();

private:
    virtual void Fit(const Frame& frame) = 0;
    /// The height that the fit depends on, if any.
    virtual float PanelHeight() const { return 0; }

    void OnEnable() override { Refit(); }
    void OnLateFrame() override { Apply(); }
    void Apply();

    std::optional<Frame> _fitted;
};

} // namespace tendrio::game
