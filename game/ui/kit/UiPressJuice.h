#pragma once

#include <optional>

#include "platform/async/Cancellation.h"
#include "platform/ui/UiComponent.h"
#include "platform/ui/events/PointerHandlers.h"

namespace tendrio::game {

/// Shrinks its element under a press and springs it back in `release` seconds of real time.
class UiPressJuice final : public UiComponent, public IPointerPressHandler {
public:
    explicit UiPressJuice(float pressScale = 0.94f, float release = 0.22f)
        : _pressScale(pressScale), _release(release) {}

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

private:
    /// Wakes before the card that is shown with it, whose entrance would otherwise be taken for the resting scale.
    int ExecutionOrder() const override { return -1; }
    void OnCreate() override { CaptureRest(); }
    void OnDisable() override;
    Vector3 CaptureRest();

    float _pressScale;
    float _release;
    /// Unknown while the element has only been seen scaled to nothing, as before an entrance.
    std::optional<Vector3> _rest;
    CancellationSource _tween;
};

} // namespace tendrio::game
