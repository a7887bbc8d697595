#pragma once

#include "game/ui/competition/versus/VersusHudView.h"
#include "game/ui/competition/versus/VersusLobbyView.h"
#include "game/ui/competition/versus/VersusResultView.h"
#include "game/ui/root/UiViews.h"
#include "platform/ui/RectTransform.h"

/// The screens of races, challenger duels and versus rooms. Each builder adds one child, which is inactive unless it
/// says otherwise, under the name by which the UI root looks for it.
namespace tendrio::scenes {

/// Beside the shared card.
game::ChallengerRaceLobbyView& AddRaceLobby(RectTransform& overlay);
game::ChallengerView& AddChallengerLobby(RectTransform& overlay);

/// On the shared card.
game::ChallengerRaceResultView& AddRaceResult(RectTransform& card);
game::ChallengerUnlockView& AddChallengerUnlock(RectTransform& card);
game::ChallengerResultView& AddChallengerResult(RectTransform& card);
game::VersusLobbyView& AddVersusLobby(RectTransform& card);
game::VersusResultView& AddVersusResult(RectTransform& card);

/// Beside the run's HUD, in a parent that fills the screen.
game::ChallengerRaceHudView& AddRaceHud(RectTransform& parent);
/// Active, with nothing showing.
game::VersusHudView& AddVersusHud(RectTransform& parent);

} // namespace tendrio::scenes
