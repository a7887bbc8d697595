/*
 * Captures a race from the lobby through the HUD to the result. The lobby is fed names and colors
 * directly, while the HUD and result read a staged race whose racers are moved to chosen
 * distances. Racer 0 is the local player and racers 1 to 3 are the bots, an order shared by the
 * name lists, the colors and the distances.
 */
#include "game/ui/competition/race/ChallengerRacePanel.h"
#include "tests/support/StagedRace.h"
#include "tools/gallery/shots/Shots.h"

namespace tendrio::gallery {
namespace {

using namespace game;

const PerRacer<std::string> Names{"Player4821", "Nova", "ropewalker", "Ada_9"};
const PerRacer<std::string> LongNames{LongName, LongName, LongName, LongName};
const PerRacer<std::string> WidestNames{WidestName, WidestName, WidestName, WidestName};
constexpr PerRacer<TendrioColor> Colors{TendrioColor::Blue, TendrioColor::Orange, TendrioColor::Pink,
                                        TendrioColor::Green};
constexpr float Finish = 1500;

void ShootLobby(Gallery& gallery) {
    FenkUIRoot& ui = gallery.Ui();
    ui.ShowRaceLobby(Names[0], Finish, 3, Colors[0]);
    gallery.Shot("lobby");
    ui.RaceSearching();
    ui.RaceOpponentFound(1, Names[1], Colors[1]);
    gallery.Shot("lobby-searching");

    ui.ShowRaceLobby(WidestName, Finish, LongNumber, Colors[0]);
    ui.RaceSearching();
    ui.RaceFound(WidestNames, Colors);
    gallery.Shot("lobby-ready-longest");
    ui.HideOverlay();
}

// Places the tags that float over the shaft. Bot labels are numbered from 0 but racers from the
// local player, hence the shift by one: label 0 shows racer 1. Their heights step by 0.1, giving
// 0.74, 0.84 and 0.94, so long names do not share a line.
void ShowTags(FenkUIRoot& ui, const ChallengerRace& race) {
    ui.SetRaceLocalMarker(true, 0.4f, 0.56f, race.Racers().front().RespawnLeft > 0, 1);
    for (int bot = 0; bot < 3; ++bot) {
        const ChallengerRace::Racer& racer = race.Racers()[bot + 1];
        ui.SetRaceBotLabel(bot, true, racer.Name, ui.GetRaceEdgeMarkerX(bot, false),
                           0.74f + 0.1f * static_cast<float>(bot), ChallengerRacePanel::RacerColor(&racer), 1);
    }
}

void ShootHud(Gallery& gallery) {
    FenkUIRoot& ui = gallery.Ui();
    // Hands the race to the HUD again before every shot, so moves and crashes made in between show
    // up. Without a notice, the empty default is passed on and replaces the text of the shot
    // before.
    const auto shoot = [&](const std::string& name, const StagedRace& staged, std::string_view notice = {}) {
        ui.SetRaceHud(&staged.Race(), false, notice);
        ShowTags(ui, staged.Race());
        gallery.Shot(name, 0.1f, Gallery::Frame::Run);
    };

    StagedRace usual(Names);
    shoot("hud-grid", usual);
    usual.MoveTo({640, 702, 560, 410});
    shoot("hud-racing", usual, "OVERTAKE!");
    usual.Crash(0);
    shoot("hud-respawning", usual);

    StagedRace longest(LongNames);
    longest.MoveTo({1410, 1388, 1204, 1100});
    // The distance left is not worked out here: 1500 to the finish less the leader's 1410 gives
    // 90, so change both together.
    ui.SetRaceFinishLine(true, 0.8f, 90, false);
    shoot("hud-final-stretch-longest", longest, "YOU TOOK THE LEAD!");
    longest.MoveTo({Finish, 1460, 1300, 1180});
    ui.SetRaceFinishLine(true, 0.46f, 0, true);
    shoot("hud-finished", longest);
}

void ShootResult(Gallery& gallery) {
    StagedRace won(Names);
    won.MoveTo({1800, 1710, 1560, 1650}, 96);
    gallery.Ui().ShowRaceResult(won.Race(), 4);
    gallery.Shot("result-won");

    StagedRace lost(WidestNames);
    // The local racer's 1560 lies behind 1800 and 1710, which makes this a third place; in the
    // race above, 1800 leads.
    lost.MoveTo({1560, 1800, 1710, 1520}, 800);
    gallery.Ui().ShowRaceResult(lost.Race(), 4);
    gallery.Shot("result-lost-longest");
}

} // namespace

void ShootRace(Gallery& gallery) {
    ShootLobby(gallery);
    ShootHud(gallery);
    ShootResult(gallery);
}

} // namespace tendrio::gallery
