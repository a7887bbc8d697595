#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/core/content/TendrioColor.h"
#include "game/ui/root/UiViews.h"
#include "platform/base/Color.h"

namespace tendrio::game {

class ChallengerRace;
class Stage;

/// The race of four: its lobby, HUD and result card. They are found by name, and one that the scene lacks is skipped.
class RaceScreens {
public:
    void EnsureRacePanels();

    void ShowRaceLobby(std::string_view name, float distance, int wins, TendrioColor playerColor);
    void HideRaceLobby();
    void RaceSearching();
    void RaceOpponentFound(int slotIndex, std::string_view name, TendrioColor color);
    void RaceFound(std::span<const std::string> names, std::span<const TendrioColor> colors);
    void RaceCountdown(int seconds);

    /// Without a race the HUD is hidden.
    void SetRaceHud(const ChallengerRace* race, bool paused, std::string_view notice = {});
    void SetRaceLocalMarker(bool visible, float x, float y, bool respawning, float alpha);
    /// Without a colour the label keeps its own.
    void SetRaceBotLabel(int id, bool visible, std::string_view name, float x, float y, std::optional<Color> color,
                         float alpha);
    void SetRaceFinishLine(bool visible, float y01, float distanceRemaining, bool crossed);
    float GetRaceEdgeMarkerX(int id, bool isTopEdge) const;

    void ShowRaceResult(const ChallengerRace& race, int wins);
    void HideRaceResult();

protected:
    explicit RaceScreens(Stage& stage) : _stage(stage) {}

private:
    void AdoptLobby();
    void AdoptResult();
    void AdoptHud();
    void LeaveLobby();
    void ContinueFromResult();
    void LeaveResult();

    Stage& _stage;
    Handle<ChallengerRaceLobbyView> _raceLobby;
    Handle<ChallengerRaceResultView> _raceResult;
    Handle<ChallengerRaceHudView> _raceHud;
};

} // namespace tendrio::game
