#pragma once

#include "game/ui/run/GameOverView.h"
#include "game/ui/run/HudView.h"
#include "game/ui/run/PauseView.h"
#include "game/ui/run/ReadyView.h"
#include "game/ui/run/ReviveView.h"

namespace tendrio::scenes {

/// "Hud": a layer over all of the canvas, with its content hidden. Only its two buttons catch taps.
game::HudView& AddHud(RectTransform& canvas);

/// Each is inactive, fills the overlay's card and is named as its function is: "ReadyPanel" and so on.
game::ReadyView& AddReadyPanel(RectTransform& card);
game::PauseView& AddPausePanel(RectTransform& card);
game::ReviveView& AddRevivePanel(RectTransform& card);
game::GameOverView& AddGameOverPanel(RectTransform& card);

} // namespace tendrio::scenes
