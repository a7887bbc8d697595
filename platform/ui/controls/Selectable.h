#pragma once

#include "platform/base/Color.h"
#include "platform/base/Handle.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/events/PointerHandlers.h"

namespace tendrio {

/// The tint of a control's target graphic in each state.
struct ColorBlock {
    Color normal;
    Color highlighted{0.94f, 0.94f, 0.94f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.7f, 0.7f, 0.7f, 0.5f};
    float fadeSeconds = 0.1f;

    /// Leaves the graphic as it is in every state.
    static ColorBlock Untinted() { return {Color::White(), Color::White(), Color::White(), Color::White()}; }
};

/// The base of the controls: it can be switched off, and it shows hover and press by tinting a graphic. One that is not
/// interactable still keeps taps from what lies under it. A subclass that overrides a callback calls the base's.
class Selectable : public UiComponent, public IPointerHoverHandler, public IPointerPressHandler {
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    /// The own flag, and that of every canvas group above.
    bool IsInteractable() const;

    /// The graphic on the same element, unless another was set.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& colors) { _colors = colors; }

    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

protected:
    void OnLateFrame() override;
    void OnDisable() override;

private:
    Color StateTint() const;
    void FadeTowards(Color wanted);
    void ShowTint(Color tint);

    ColorBlock _colors;
    Handle<Graphic> _targetGraphic;
    Color _fadeTo;
    Color _shownTint;
    float _fadeLeft = 0;
    bool _interactable = true;
    bool _hovered = false;
    bool _pressed = false;
    bool _skipFade = true; ///< A control that has just appeared shows its state at once.
};

} // namespace tendrio
