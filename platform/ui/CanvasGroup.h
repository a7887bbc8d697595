#pragma once

#include <algorithm>

#include "platform/ui/UiComponent.h"

namespace tendrio {

/// Fades, disables or lets taps through an element and all below it. Nested groups multiply. A group at alpha 0 still
/// catches taps.
class CanvasGroup final : public UiPart<CanvasGroup, &RectTransform::Parts::group> {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = std::clamp(alpha, 0.0f, 1.0f); }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool catchesTaps) { _blocksRaycasts = catchesTaps; }

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

} // namespace tendrio
