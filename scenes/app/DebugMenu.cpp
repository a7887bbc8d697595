#include "app/config/BuildEnvironmentGameObjectActivator.h"
#include "app/debug/DebugMenuService.h"
#include "framework/cheats/ToggleCheatMenuButton.h"
#include "platform/ui/Canvas.h"
#include "scenes/app/AppPopup.h"
#include "scenes/app/AppServices.h"

namespace tendrio::scenes {
namespace {

CheatLook MenuLook() {
    CheatLook look;
    look.controls.plate = theme::Art("Surfaces/Plate");
    look.controls.text.font = type::Value.ToTextStyle().font;
    look.controls.list = theme::Raised;
    // Dark enough that the screen below does not read through the rows.
    look.backdrop = theme::Scrim.WithAlpha(0.96f);
    look.entry = theme::Row;
    look.gap = 14;
    return look;
}

/// A small tab on the top edge, where no screen has a control. It starts inactive.
GameObject& AddToggleButton(RectTransform& canvas, CheatMenu& menu) {
    Image& tab = AddPlate(canvas, "CheatMenuButton", at::Top(0, 4, 56, 22), theme::Violet, 11);
    tab.SetActive(false);
    AddText(tab.Rt(), "Label", at::Fill(), "DEV", type::Caption.Sized(12).In(theme::DarkInk));
    MakeButton(tab);
    tab.Rt().Add<ToggleCheatMenuButton>(menu);
    return tab.Owner();
}

void BuildDebugMenu(GameObject& root) {
    RectTransform& canvas = RectTransform::Create("CheatCanvas", root.GetTransform());
    canvas.Add<Canvas>().SetSortingOrder(AppLayer::Cheats);
    CheatMenu& menu = canvas.AddChild("CheatMenu").Stretch().Add<CheatMenu>(MenuLook());
    root.AddComponent<app::DebugMenuService>(menu);

    // The menu can grant anything, so players' builds have no way into it.
    using enum app::BuildEnvironmentType;
    root.AddComponent<app::BuildEnvironmentGameObjectActivator>().Entries = {
        {.Types = {Development, Playtest}, .GameObjects = {AddToggleButton(canvas, menu)}, .Activate = true}};
}

} // namespace

Template DebugMenuTemplate() {
    return {"Debug Menu", BuildDebugMenu};
}

} // namespace tendrio::scenes
