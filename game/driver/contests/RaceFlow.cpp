/*
 * Takes the player from the race lobby through a staged search into a race against bots, and on to
 * the result. The field is drawn when the search begins, and TickRaceSearch then only paces how it
 * is revealed before starting the run. During the race TickChallengerRace steps the race first and
 * the commentary after it, and books the finish once. `_raceFinishCelebrate` is both the timer of
 * the celebration and the sign that the finish has been booked. LeaveChallengerRace undoes the
 * whole setup.
 */
#include "game/driver/contests/RaceFlow.h"

#include "game/core/services/AnalyticsVocabulary.h"
#include "game/driver/GameContext.h"
#include "game/driver/IRunFlow.h"
#include "game/driver/boards/ProfilePrompt.h"
#include "game/driver/contests/BotRunner.h"
#include "game/driver/contests/DuelSession.h"
#include "game/ui/kit/Loc.h"
#include "game/ui/root/FenkUIRoot.h"
#include "kit/audio/AudioManager.h"
#include "platform/async/Time.h"
#include "platform/base/Random.h"

namespace tendrio::game {
namespace {

constexpr char LobbyScreen[] = "challenger_race_lobby";
constexpr float ShortestRace = 100;
constexpr float ShortestGridCountdown = 1.5f;
constexpr float SecondsFromFullFieldToStart = 0.9f;
constexpr float CelebrationSeconds = 2.5f;

} // namespace

RaceFlow::RaceFlow(GameContext& game, IRunFlow& flow, ProfilePrompt& profile, DuelSession& duel, BotRunner& bots)
    : _game(game), _flow(flow), _profile(profile), _duel(duel), _bots(bots) {
    game.ui.OnRaceFind.Subscribe(*this, &RaceFlow::BeginRaceSearch);
    game.ui.OnRaceBack.Subscribe(*this, &RaceFlow::CloseRaceLobby);
    game.ui.OnRaceContinue.Subscribe(*this, [this] {
        LeaveChallengerRace();
        ShowRaceLobby();
    });
    game.ui.OnRaceMenu.Subscribe(*this, [this] {
        LeaveChallengerRace();
        _flow.ShowMenu();
    });
}

const ChallengerRace* RaceFlow::Race() const {
    // The race object outlives its result screen, but is hidden from then on. That stops the
    // ticking and keeps the result from being shown twice.
    return _race && !_game.contest.raceResultShown ? &*_race : nullptr;
}

// The lobby

std::string RaceFlow::PlayerName() const {
    const ILeaderboardService& account = *_game.services.Leaderboard;
    return account.HasUsername() ? account.Username() : Loc::GetOr("you");
}

void RaceFlow::ShowRaceLobby() {
    // Dropping the search lets a new one begin, as BeginRaceSearch ignores presses while one
    // exists.
    _search.reset();
    _game.ui.ShowRaceLobby(PlayerName(), std::max(ShortestRace, _game.cfg.challengerRace.finishDistanceMeters),
                           _game.services.Save->ChallengerRaceWins(), _game.cfg.tendrio.color);
}

void RaceFlow::BeginRaceSearch() {
    if (_search) return;
    DrawField();
    _search = Search{.secondsLeft = Random::Range(1.1f, 1.6f)};
    _game.ui.RaceSearching();
    _game.Analytics().ButtonClick(AnalyticsButtons::FindPlayers, LobbyScreen);
    AudioManager::Trigger(GameContext::ClickSound);
}

void RaceFlow::DrawField() {
    _raceNames.front() = PlayerName();
    _raceColors.front() = _game.cfg.tendrio.color;
    std::vector<TendrioColor> freeColors = ColorsOtherThan(_raceColors.front());
    for (std::size_t slot = 1; slot < RacerCount; ++slot) {
        _raceColors[slot] = Random::Pick(freeColors);
        // A colour is struck off once it is used, so no two bots share one, and the player's was
        // left out from the start.
        std::erase(freeColors, _raceColors[slot]);
        const std::string name = _bots.NextBotName();
        // Only the slots already filled in this draw are compared; the later ones may still hold
        // names from the last field.
        const bool taken = std::ranges::count(std::span(_raceNames).first(slot), name) > 0;
        // A repeated name gets its place in the field as a suffix: in slot 3 it ends in 4.
        _raceNames[slot] = taken ? Format("{0} {1}", name, slot + 1) : name;
    }
}

void RaceFlow::TickRaceSearch() {
    if (!_search) return;
    _search->secondsLeft -= Time::UnscaledDeltaTime();
    if (_search->secondsLeft > 0) return;
    // Each expiry of the timer reveals one racer. When the field is full, one more wait passes
    // before the start.
    if (_search->slot < RacerCount) return RevealNextRacer();
    // Reset before the start, because StartRaceRun may turn to the profile prompt instead, and the
    // player must then be able to search again.
    _search.reset();
    StartRaceRun();
}

void RaceFlow::RevealNextRacer() {
    const std::size_t slot = _search->slot++;
    _game.ui.RaceOpponentFound(static_cast<int>(slot), _raceNames[slot], _raceColors[slot]);
    _game.Haptic(HapticEvent::UiTap);
    const bool full = _search->slot == RacerCount;
    if (full) _game.ui.RaceFound(_raceNames, _raceColors);
    // The full field is shown for 0.9 s; before that the gaps vary between 1.1 and 1.7 s.
    _search->secondsLeft = full ? SecondsFromFullFieldToStart : Random::Range(1.1f, 1.7f);
}

void RaceFlow::CloseRaceLobby() {
    AudioManager::Trigger(GameContext::ClickSound);
    _game.Analytics().ButtonClick(AnalyticsButtons::Close, LobbyScreen);
    _search.reset();
    _flow.ShowMenu();
}

// The race

void RaceFlow::StartRaceRun() {
    // Checked before anything is changed, so that turning back here leaves no half-started race.
    if (_profile.TryShowRequiredProfile()) return;
    const ChallengerRaceConfig& config = _game.cfg.challengerRace;
    // A duel's rules, ghost and fixed seed would otherwise carry over into the race.
    _duel.LeaveMatch();
    _game.contest.raceActive = true;
    _game.contest.raceResultShown = false;
    _raceFinishCelebrate.reset();

    _game.sim.SetDistanceRace(true);
    _flow.StartMode(GameMode::Endless);
    // A configured countdown below 1.5 s is raised to that.
    _game.sim.countdownRemaining = std::max(ShortestGridCountdown, config.gridCountdownSeconds);
    _race.emplace(_game.sim, _raceNames, config, _raceColors);
    // The commentary keeps a reference to the race, so it is made after it and must be destroyed
    // before it.
    _commentary.emplace(_game, *_race);
    _game.ui.HideSpecialOfferButton();
}

void RaceFlow::TickChallengerRace(float dt) {
    if (!Race() || _game.sim.State == GameState::Paused) return;
    _race->Tick(dt);
    _commentary->Tick(dt);
    if (!_race->Racers().front().Finished()) return;

    // The timer is empty until the player's first finished step, so the finish is counted and
    // reported once.
    if (!_raceFinishCelebrate) BookFinish();
    *_raceFinishCelebrate -= dt;
    // The race goes on for the bots. The camera stays with the player for 2.5 s and then follows
    // those still running.
    if (*_raceFinishCelebrate <= 0) FollowLeader(dt);
}

void RaceFlow::BookFinish() {
    ISaveService& save = *_game.services.Save;
    const ChallengerRace::Racer& player = _race->Racers().front();
    const bool won = player.Place == 1;
    _raceFinishCelebrate = CelebrationSeconds;
    // The count stays at its maximum instead of wrapping round.
    save.SetChallengerRaceFinishes(SaturatingAdd(save.ChallengerRaceFinishes(), 1));
    if (won) save.SetChallengerRaceWins(SaturatingAdd(save.ChallengerRaceWins(), 1));
    // The clock is set to the finish time before the report goes out.
    _game.run.clock = player.FinishTime;
    Report(won ? AnalyticsRunStatus::Victory : AnalyticsRunStatus::Defeat, RoundToInt(_race->FinishDistance()));
    if (won) return _game.Cue("sfx_new_best", HapticEvent::NewBest);
    _game.Cue("ui_notify_pass_rival", HapticEvent::RivalPassed);
}

void RaceFlow::FollowLeader(float dt) {
    // The first racer in order who is still running is followed; once all have finished, the
    // camera is not moved.
    for (const int index : _race->Order()) {
        const ChallengerRace::Racer& racer = _race->Racers()[static_cast<std::size_t>(index)];
        if (racer.Finished()) continue;
        _game.sim.SpectateFollow(racer.Sim->player.y, dt);
        return _game.sim.RemoveRacePickups();
    }
}

void RaceFlow::PresentRaceResultIfReady() {
    // An empty optional compares as less than any number, so only a celebration that is still
    // running holds the result back.
    if (!Race() || !_race->Complete() || _raceFinishCelebrate > 0.0f) return;
    _game.contest.raceResultShown = true;
    _game.ui.ShowRaceResult(*_race, _game.services.Save->ChallengerRaceWins());
    AudioManager::Trigger(_race->Racers().front().Place == 1 ? "sfx_new_best" : "sfx_versus_defeat");
}

void RaceFlow::Report(std::string_view status, int score) {
    // The place must be in the tally before the run is reported. It is read from the race, so the
    // race must still exist.
    _game.run.tally.position = _race->Racers().front().Place;
    _flow.ReportRunEnded(status, std::nullopt, score);
}

void RaceFlow::LeaveChallengerRace() {
    // A race left before the player's finish is reported as quit; a booked one has already been
    // reported. This has to come before the race is reset below.
    if (!_raceFinishCelebrate) Report(AnalyticsRunStatus::Quit, _game.RunDistance());
    _game.contest.raceActive = false;
    _commentary.reset();
    _race.reset();
    _game.sim.SetDistanceRace(false);
    _game.ui.SetRaceFinishLine(false, 0, 0, false);
    _game.ui.SetRaceHud(nullptr, false);
    _flow.ResetToMenu();
}

} // namespace tendrio::game
