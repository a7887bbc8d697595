/*
 * Draws the others around the player and sends their labels and HUDs to the UI. The draw methods
 * read the rival, ghost or race afresh, turn world positions into view positions, and show a ghost
 * or racer either in place or as a marker at the edge. A duel's ghost and a bot's differ in their
 * track and clock, and share one path after DrawGhostSprites has picked these. The rival pill and
 * the ghost label are hidden by an explicit call when there is nothing to show.
 */
#include "game/driver/presenting/ContestPresenter.h"

#include <fmt/format.h>

#include "game/core/content/TendrioSkinCatalog.h"
#include "game/driver/GameContext.h"
#include "game/driver/boards/RivalLadder.h"
#include "game/driver/contests/BotRunner.h"
#include "game/driver/contests/DuelSession.h"
#include "game/driver/contests/RaceFlow.h"
#include "game/ui/competition/race/ChallengerRacePanel.h"
#include "game/ui/root/FenkUIRoot.h"

namespace tendrio::game {
namespace {

using Racer = ChallengerRace::Racer;

constexpr Color DeadGhostColor{0.62f, 0.65f, 0.78f, 1};

GhostView::State LookOf(const GhostTrack& track) {
    if (track.IsDead()) return {.body = DeadGhostColor, .glow = DeadGhostColor, .dead = true};
    return {.body = TendrioSkinCatalog::GetUiColor(track.SkinColor()),
            .glow = TendrioSkinCatalog::GetSkin(track.SkinColor()).glowAlive};
}

/// A ghost below the view is ahead of the player, one above it behind.
std::string_view LeadArrow(bool ghostBelow) {
    // The arrow tells the lead, not the direction on the screen: a ghost below gets ▲.
    return ghostBelow ? "▲" : "▼";
}

/// The racers' names show on the grid and fade soon after the start.
float NameFade(const ChallengerRace& race) {
    // The bounds are swapped so that the value falls with time: 1 at 2.5 s, 0.5 at 3 s, 0 at 3.5
    // s.
    return InverseLerp(3.5f, 2.5f, race.Elapsed());
}

} // namespace

ContestPresenter::ContestPresenter(const GameContext& game, FenkSpriteWorld& world, const RivalLadder& rivals,
                                   DuelSession& duel, BotRunner& bots, const RaceFlow& race)
    : _game(game), _world(world), _rivals(rivals), _duel(duel), _bots(bots), _race(race) {
    // One more than the limit, because DrawGhostTrail adds a dot before it drops the oldest.
    _ghostTrail.reserve(GhostTrailMax + 1);
}

// The rival

void ContestPresenter::DrawRivalMarkerSprites() {
    constexpr float PillX = 43, PillWidth = 304, PillHeight = 42, PillRise = 50;
    const FenkSim& sim = _game.sim;
    const LeaderboardEntry* rival = _rivals.CurrentRival();
    const bool underWay = _game.IsPlaying() || sim.State == GameState::Paused;
    if (rival && underWay && !(_bots.BotIsLive() && _game.cfg.bots.hideRivalLine)) {
        // Where the score would reach the rival's with no further bonus.
        const float distance = static_cast<float>(rival->value) - sim.score + sim.distanceScore;
        // Bonus points are taken off the rival's value. Against 500, a score of 320 with 280 from
        // distance holds 40 of bonus, so the line lies 460 points below the start.
        const float sy = sim.player.startY + distance * UnitsPerPoint - sim.cameraY;
        if (const float alpha = InverseLerp(96, 136, sy) * InverseLerp(862, 812, sy); alpha > 0) {
            // The pill rides 50 above its line but stops short of the view's ends: a line at 130
            // would put it at 80, and it stays at 104.
            const float pillY = Clamp(sy - PillRise, 104, 742);
            _world.RivalLine(sy, alpha, alpha, PillX, pillY, PillWidth, PillHeight);
            return _game.ui.SetRivalPill(true, alpha, rival->displayName, rival->value, PillX, pillY, PillWidth,
                                         PillHeight, rival->isSelf, std::max(0, rival->value - _game.Score()));
        }
    }
    _game.ui.SetRivalPill(false, 0, {}, 0, 0, 0, 0, 0, false, 0);
}

// The ghost

void ContestPresenter::DrawGhostSprites() {
    constexpr float Margin = 30;
    // Outside versus the bots' track is used, and in versus just when the challenger is a bot. The
    // clock below must come from the same source as the track.
    const bool isBot = !_game.InVersus() || _game.ChallengerVsBot();
    GhostTrack& track = isBot ? _bots.Track() : _duel.Track();
    const auto sample = track.Sample(isBot ? _bots.PlaybackTime() : _duel.GhostPlaybackTime());
    // Once the duel is decided its card is up, and the label would peep out beside it.
    if (!sample || (_game.InVersus() && _game.contest.versus->IsOver())) {
        // Otherwise the next ghost would start with the dots of the last one.
        ClearGhostTrail();
        return _game.ui.SetGhostLabel(false, {}, 0, 0, 0);
    }
    const std::string_view name = track.Name().empty() ? BotNames::Anonymous : std::string_view(track.Name());
    if (_game.sim.InView(sample->y, Margin)) return DrawGhostInView(*sample, LookOf(track), name);
    DrawGhostAtEdge(*sample, LookOf(track), name);
}

void ContestPresenter::DrawGhostInView(const GhostSample& sample, GhostView::State look, std::string_view name) {
    constexpr float RopeMargin = 20, LabelRise = 24;
    const FenkSim& sim = _game.sim;
    DrawGhostTrail({sample.x, sample.y}, look.glow);

    look.onScreen = true;
    look.playerRadius = sim.player.radius;
    look.x = look.ax = sample.x;
    look.sy = look.asy = _game.InView(sample).y;
    if (sample.attached && !look.dead) {
        // Anchors sway, and the rope must meet the one that the player sees.
        const Anchor* anchor = sim.FindAnchorById(sample.anchorId);
        const Vector2 end = anchor ? Vector2{anchor->x, anchor->y} : Vector2{sample.ax, sample.ay};
        look.ropeVisible = sim.InView(end.y, RopeMargin);
        look.ax = end.x;
        look.asy = _game.InView(end).y;
    }
    _world.Ghost(look);
    _game.ui.SetGhostLabel(true, name, look.x, look.sy - LabelRise, 0.82f);
}

// Takes a dot on every second call and keeps the latest ten. They are held in world coordinates
// and converted when drawn, so they stay where the ghost passed while the camera moves.
void ContestPresenter::DrawGhostTrail(Vector2 place, Color glow) {
    if (_ghostTrailFrame++ % 2 == 0) _ghostTrail.push_back(place);
    if (_ghostTrail.size() > GhostTrailMax) _ghostTrail.erase(_ghostTrail.begin());
    for (float number = 1; const Vector2 dot : _ghostTrail) {
        // With ten dots this runs from 1/11 for the oldest to 10/11 for the newest, so the
        // diameters go from about 11 to about 21.
        const float youth = number++ / static_cast<float>(_ghostTrail.size() + 1);
        _world.TrailDot(dot.x, _game.InView(dot).y, Lerp(10, 22, youth), glow.WithAlpha(Lerp(0.05f, 0.15f, youth)),
                        true);
    }
}

void ContestPresenter::DrawGhostAtEdge(const GhostSample& sample, GhostView::State look, std::string_view name) {
    constexpr float SideInset = 34, MarkerInset = 30, LabelInset = 56;
    look.pointsDown = _game.InView(sample).y >= ViewH;
    look.edgeX = Clamp(sample.x, SideInset, ViewW - SideInset);
    look.edgeY = look.pointsDown ? ViewH - MarkerInset : MarkerInset;
    _label = name;
    // Rounded to whole metres. At 0 the arrow, the number and the caret are left out; a ghost 37.4
    // below the player adds "▲37m" to its name.
    const int metres = RoundToInt(std::abs(sample.y - _game.sim.player.y) / UnitsPerPoint);
    if (metres > 0) fmt::format_to(std::back_inserter(_label), "  {}{}m", LeadArrow(look.pointsDown), metres);
    // The marker's caret says what the label's arrow says.
    look.caretTellsLead = metres > 0;
    _world.Ghost(look);

    _game.ui.SetGhostLabel(true, _label, look.edgeX, look.pointsDown ? ViewH - LabelInset : LabelInset, 0.9f);
}

void ContestPresenter::RefreshVersusHud() {
    const auto& versus = _game.contest.versus;
    if (!versus || _game.contest.inChallenger) {
        _game.ui.SetVersusHud(false, {}, 0, 0, false);
        return _game.ui.SetChaseBanner(false, false, 0, 0, {});
    }
    const VersusPhase phase = versus->Phase();
    const bool spectating = phase == VersusPhase::Spectating;
    // The score HUD belongs to the racing phase and the banner to chasing and spectating, so the
    // two are not up together.
    _game.ui.SetVersusHud(_game.IsPlaying() && phase == VersusPhase::Racing, versus->OpponentName(),
                          _duel.OpponentScore(), _game.Score(), _duel.OpponentFinalScore().has_value());
    _game.ui.SetChaseBanner(spectating || phase == VersusPhase::Chasing, spectating, versus->Target(),
                            versus->ChaseTimeLeft(), versus->OpponentName());
    const Vector2 hero = _game.InView(_game.sim.player);
    _game.ui.SetHeroPlace(_game.IsPlaying(), hero.x, hero.y);
}

// The race

const Racer* ContestPresenter::LocalRacer() const {
    // The first racer is the player's own and the bots follow it, which is why DrawRaceSprites
    // finds bot 0 at index 1.
    return _race.Race() ? &_race.Race()->Racers().front() : nullptr;
}

void ContestPresenter::DrawRaceSprites() {
    constexpr float FinishLineMargin = 60, TopOfTrack = 36, BottomOfTrack = 802;
    const ChallengerRace* race = _race.Race();
    if (!race) return;
    const FenkSim& sim = _game.sim;
    const Racer& local = *LocalRacer();
    const bool paused = sim.State == GameState::Paused;

    const Vector2 hero = _game.InView(sim.player);
    _game.ui.SetRaceLocalMarker(!local.Finished() && !paused, hero.x / ViewW, hero.y / ViewH, local.RespawnLeft > 0, 1);
    const float finishY = sim.player.startY + race->FinishDistance() * UnitsPerPoint;
    _game.ui.SetRaceFinishLine(sim.InView(finishY, FinishLineMargin) && !paused, (finishY - sim.cameraY) / ViewH,
                               std::max(0.0f, race->FinishDistance() - local.Distance), local.Finished());

    // The race must hold at least BotCount + 1 racers. One that has finished has its label hidden
    // and is given no sprite.
    for (int bot = 0; bot < RaceCommentary::BotCount; ++bot) {
        const Racer& racer = race->Racers()[static_cast<std::size_t>(bot) + 1];
        const float sy = _game.InView(racer.Sim->player).y;
        if (racer.Finished()) {
            _game.ui.SetRaceBotLabel(bot, false, {}, 0, 0, std::nullopt, 1);
        } else if (sy >= TopOfTrack && sy <= BottomOfTrack) {
            DrawRacerInView(bot, racer);
        } else {
            DrawRacerAtEdge(bot, racer);
        }
    }
}

void ContestPresenter::DrawRacerInView(int bot, const Racer& racer) {
    const Vector2 at = _game.InView(racer.Sim->player);
    // The stronger of the two wins, so an overtake brings a name back after the fade at the start.
    // The sprite is drawn even when the label is hidden.
    const float alpha = std::max(_race.Commentary().OvertakeFlash(bot), NameFade(*_race.Race()));
    _world.RaceRacer(bot, racer.Sim->player, _game.sim.cameraY, racer.Color);
    _game.ui.SetRaceBotLabel(bot, alpha > 0.01f, racer.Name, at.x / ViewW, at.y / ViewH,
                             ChallengerRacePanel::RacerColor(racer.Color), alpha);
}

void ContestPresenter::DrawRacerAtEdge(int bot, const Racer& racer) {
    constexpr float MarkerInset = 46;
    // A racer comes here from past either end of the track, so the half of the view that it is in
    // settles the edge.
    const bool below = _game.InView(racer.Sim->player).y > ViewH / 2;
    const GhostView::State look{.body = ChallengerRacePanel::RacerColor(racer.Color),
                                .glow = TendrioSkinCatalog::GetSkin(racer.Color).glowAlive,
                                .edgeX = ViewW * _game.ui.GetRaceEdgeMarkerX(bot, !below),
                                .edgeY = below ? ViewH - MarkerInset : MarkerInset,
                                .pointsDown = below};
    _world.RaceGhost(bot, look);

    // Place 2 at 41.6 from the player reads "#2  42m". The difference loses its sign, so the
    // number does not say who is ahead.
    _label.clear();
    fmt::format_to(std::back_inserter(_label), "#{}  {:.0f}m", racer.Place,
                   std::abs(racer.Distance - LocalRacer()->Distance));
    _game.ui.SetRaceBotLabel(bot, true, _label, look.edgeX / ViewW, look.edgeY / ViewH, look.body, 1);
}

void ContestPresenter::RefreshRaceHud() {
    FenkUIRoot& ui = _game.ui;
    // HudPresenter returns before its own refresh in a race, so the normal HUD's parts are emptied
    // here.
    ui.SetHudVisible(false);
    ui.ShowPauseButton(false);
    ui.SetStarMeter(0, 1, false);
    ui.SetCombo(0, 1, 0, false);
    ui.SetHint({}, false);
    ui.SetStun(0);
    ui.SetMiss(0);
    const ChallengerRace* race = _race.Race();
    // Without a race the UI gets null and an empty notice, and the commentary is not read.
    ui.SetRaceHud(race, _game.sim.State == GameState::Paused, race ? _race.Commentary().Notice() : std::string_view());
}

} // namespace tendrio::game
