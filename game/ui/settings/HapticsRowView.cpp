/*
 * Keeps the row's text and fill in step with its toggle. A change by the player is painted and
 * then raised, and one from `Populate` is painted directly.
 */
#include "game/ui/settings/HapticsRowView.h"

#include "game/ui/settings/SettingTints.h"

namespace tendrio::game {

void HapticsRowView::OnCreate() {
    _widgets.toggle->OnToggled.Subscribe(*this, [this](bool enabled) {
        Paint(enabled);
        OnToggled.Raise(enabled);
    });
}

void HapticsRowView::Populate(bool enabled) {
    _widgets.toggle->SetState(enabled, false);
    Paint(enabled);
}

void HapticsRowView::Paint(bool enabled) {
    _widgets.value->SetText(enabled ? "ON" : "OFF");
    _widgets.value->SetColor(enabled ? SettingTints::ValueTint : SettingTints::MutedTint);
    // The toggle's object must carry a `Slider` too, as the result is dereferenced unchecked.
    SettingTints::PaintFill(*_widgets.toggle->GetComponent<Slider>(), enabled);
}

} // namespace tendrio::game
