#pragma once

#include "platform/base/Event.h"
#include "platform/ui/controls/Selectable.h"

namespace tendrio {

/// A value set by pressing or dragging along a track, left to right; without interaction, a progress bar. It drives the
/// horizontal anchors of its fill and its handle, either of which may be missing. The track is the handle's parent,
/// else the fill's, else the slider's own rect. A fill whose image is a filled one gets a fill amount instead.
class Slider final : public Selectable, public IDragHandler {
public:
    Event<float> OnValueChanged;

    RectTransform* FillRect() const;
    void SetFillRect(RectTransform& fill);
    RectTransform* HandleRect() const;
    void SetHandleRect(RectTransform& handle);

    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    void SetRange(float min, float max);

    float Value() const { return _value; }
    /// Clamped to the range.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    bool UsesDragThreshold() const override { return false; }

private:
    const RectTransform& Track() const;
    void ShowValue();

    Handle<RectTransform> _fill;
    Handle<RectTransform> _handle;
    float _min = 0;
    float _max = 1;
    float _value = 0;
    float _grabOffset = 0; ///< In pixels from the handle's centre, so that taking hold of it does not move it.
};

} // namespace tendrio
