/*
 * Plays the contests in the whole game, with taps, an autopilot and other players who post scores
 * or join rooms through the same cloud. Tuning and save are changed before the launch, while gems
 * and the other players come after it, since they need the running game. Within a run the pictures
 * are tied to what happens in it, such as a score or the run's own clock.
 */
#include "game/driver/Collaborators.h"
#include "tests/support/game/OtherPlayer.h"
#include "tools/gallery/shots/Shots.h"

namespace tendrio::gallery {
namespace {

using namespace game;

/// Of a run, which does not wait.
void Snap(Gallery& gallery, const std::string& name) {
    // The run moves on during a wait, so a single frame keeps the moment that the caller flew to.
    // The run's frame is also checked for crowding.
    gallery.Shot(name, HeadlessHost::FrameSeconds, Gallery::Frame::Run);
}

void FlyOn(Gallery& gallery, float seconds) {
    // Measured on the run's clock, so a run must be under way.
    const float until = gallery.Game().run.elapsed + seconds;
    gallery.FlyUnharmedUntil([&] { return gallery.Game().run.elapsed > until; });
}

void LaunchWithGems(Gallery& gallery) {
    gallery.save.SetHasRated(true);
    gallery.LaunchOnline();
    gallery.Game().services.Wallet->Add(Currency::Gem, 180);
}

void ShootRival(Gallery& gallery) {
    const RivalLadder& rivals = gallery.Driver().Parts().boards.rivals;
    const auto within = [&](int points) {
        // False as well when there is no rival. One at 820 is within 25 from a score of 796 on.
        return rivals.CurrentRival() && rivals.CurrentRival()->value - gallery.Game().Score() < points;
    };
    gallery.FlyUnharmedUntil([&] { return within(25); });
    Snap(gallery, "rival-ahead");
    // The gap to one rival shrinks as the score grows, so it opens to 40 again only when a rival
    // further up takes over, or when none is left.
    gallery.FlyUnharmedUntil([&] { return !within(40); });
    FlyOn(gallery, 0.25f);
    Snap(gallery, "rival-passed");
}

void ShootGhostDuel(Gallery& gallery) {
    // A reference to the field, so that the wait in the rematch looks at the match that the field
    // holds by then.
    const auto& versus = gallery.Game().contest.versus;
    gallery.TapWhenReady("LeaderboardPanel/Row0/Challenge");
    gallery.Drop();
    FlyOn(gallery, 3);
    Snap(gallery, "duel");
    // Dying first leaves the ghost in flight, which gives a picture of the player watching before
    // the result comes up.
    gallery.Die();
    gallery.Shot("spectating");
    gallery.WaitUntilShowing("VersusResultPanel");
    gallery.Shot("lost");
    gallery.TapWhenReady("AgainButton");
    gallery.Drop();
    gallery.FlyUnharmedUntil([&] { return versus->IsOver(); });
    gallery.Shot("rematch-result");
}

void ShootChallengerDuel(Gallery& gallery, const std::string& kind) {
    gallery.TapWhenReady("ChallengerPanel/FindButton");
    gallery.Shot(kind + "-searching");
    // Adds to the wait of the shot before: about 4.8 seconds have passed since the tap when this
    // one is taken.
    gallery.Shot(kind + "-found", 3.6f);
    gallery.Drop();
    FlyOn(gallery, 2.5f);
    Snap(gallery, kind + "-duel");
}

} // namespace

void ShootPlayedBoards(Gallery& gallery) {
    gallery.options.tuning.bots.hideRivalLine = false;
    gallery.GivenRuns(2);
    LaunchWithGems(gallery);
    OtherPlayer(gallery, gallery.Cloud(), LongName, "AU").PostScore(12'480);
    OtherPlayer(gallery, gallery.Cloud(), "Mirela", "RO").PostScore(3'150);
    OtherPlayer(gallery, gallery.Cloud(), "Kenji", "JP").PostScore(2'420);
    OtherPlayer(gallery, gallery.Cloud(), "Ada", "GB").PostRun(gallery.options.tuning, 7, 14);
    OtherPlayer(gallery, gallery.Cloud(), "Thandi", "ZA").PostScore(820);
    // The scores were posted after the launch, so the rivals are fetched again, with a second for
    // the answer to arrive before the run.
    gallery.Driver().Parts().boards.rivals.RefreshRivals(true);
    gallery.Wait(1);

    gallery.StartRun();
    FlyOn(gallery, 0.4f);
    Snap(gallery, "bot-joins");
    ShootRival(gallery);
    gallery.Die();
    gallery.Shot("profile-required");
    // Another player already goes by this name, which gets it refused; the next one is free.
    gallery.SubmitProfile("Ada", "SE");
    gallery.Shot("name-refused");
    gallery.SubmitProfile("Grace", "SE");
    gallery.Shot("game-over", 3);
    gallery.TapWhenReady("GameOverPanel/MenuButton");
    gallery.TapWhenReady("MenuPanel/RanksButton");
    gallery.Shot("weekly");
    gallery.TapWhenReady("LeaderboardPanel/Stars");
    gallery.TapWhenReady("LeaderboardPanel/Global");
    gallery.Shot("all-time-stars");
    gallery.TapWhenReady("LeaderboardPanel/Row0/EditName");
    // Paid for from the gems that were added after the launch.
    gallery.SubmitProfile("Hopper", "US");
    gallery.Shot("paid-rename", 0.45f);
}

void ShootPlayedChallenger(Gallery& gallery) {
    gallery.options.tuning.challenger.easyMatchChance = 0;
    LaunchWithGems(gallery);
    gallery.TapWhenReady("ChallengerModeButton");
    gallery.Shot("locked");
    gallery.TapWhenReady("UnlockButton");
    gallery.Shot("bought", 0.4f);
    ShootChallengerDuel(gallery, "bot");
    gallery.Die();
    gallery.Shot("bot-result");
    gallery.TapWhenReady("ContinueButton");

    // Posted only now, so that the first search had no other player's run to find and met a bot,
    // while this one can find Ada.
    OtherPlayer(gallery, gallery.Cloud(), "Ada").PostRun(gallery.options.tuning, 7, 14);
    ShootChallengerDuel(gallery, "player");
    // Never true, so the flight lasts until the duel itself is over.
    gallery.FlyUnharmedUntil([] { return false; });
    gallery.Shot("player-result");
}

void ShootPlayedGhost(Gallery& gallery) {
    LaunchWithGems(gallery);
    // The duel challenges the first row, so this has to be a played run and has to rank above
    // Kenji's 120.
    OtherPlayer(gallery, gallery.Cloud(), LongName, "AU").PostRun(gallery.options.tuning, 7, 12);
    OtherPlayer(gallery, gallery.Cloud(), "Kenji", "JP").PostScore(120);
    gallery.TapWhenReady("MenuPanel/RanksButton");
    gallery.Shot("board");
    ShootGhostDuel(gallery);
}

void ShootPlayedRace(Gallery& gallery) {
    // Replaces the whole tuning with another file from the same folder, so it must come before the
    // launch.
    gallery.options.tuning = LoadTuning(StandardTuningPath().replace_filename("races.json"));
    gallery.save.SetPvpUnlocked(true);
    gallery.LaunchOnline();
    gallery.TapWhenReady("ChallengerModeButton");
    gallery.TapWhenReady("ChallengerRacePanel/FindButton");
    gallery.Shot("searching", 3.4f);
    gallery.WaitUntilShowing("ChallengerRaceHud");
    gallery.Shot("grid");

    const RaceFlow& flow = gallery.Driver().Parts().race;
    // Read only after the race's HUD is showing, as there must be a race to refer to. The
    // conditions below look at its live values through these references.
    const ChallengerRace& race = *flow.Race();
    const ChallengerRace::Racer& player = race.Racers().front();
    // Visited in this order in a single race, so each moment has to come later than the one before
    // it.
    const std::pair<const char*, std::function<bool()>> moments[] = {
        {"start", [&] { return race.Elapsed() > 2; }},
        {"under-way", [&] { return race.Elapsed() > 15; }},
        {"respawn", [&] { return player.RespawnLeft > 0 && player.RespawnLeft < 2; }},
        {"finish-line", [&] { return player.Distance > race.FinishDistance() - 20; }},
        {"finished", [&] { return player.Finished() && race.Elapsed() > player.FinishTime + 1; }},
    };
    for (const auto& [name, reached] : moments) {
        gallery.RaceUntil([&] { return reached() || !flow.Race(); });
        Snap(gallery, name);
    }
    gallery.WaitUntilShowing("ChallengerRaceResultPanel", 300);
    gallery.Shot("result");
}

void ShootPlayedVersus(Gallery& gallery) {
    LaunchWithGems(gallery);
    gallery.TapWhenReady("VersusButton");
    gallery.Shot("bought", 0.5f);
    // The purchase has to finish before the button can lead on to a room.
    gallery.WaitUntilHidden("VersusButton/Lock");
    OtherPlayer ada(gallery, gallery.Cloud(), "Ada");
    const std::string code = gallery.CreateRoom();
    gallery.Shot("hosting");
    ada.Join(code);
    ada.PressReady();
    gallery.Shot("rival-ready");
    gallery.AgreeOnRound();
    gallery.Drop();

    // Ada keeps a little ahead of the player, on the other side of the shaft.
    const FenkSim& sim = gallery.Sim();
    // The condition also does work: each time it is asked, Ada publishes where she is. In a view
    // 390 wide, a player at x 100 puts her at 290.
    gallery.FlyUnharmedUntil([&] {
        const float time = gallery.Game().run.elapsed;
        ada.match.PublishProgress({.t = time,
                                   .x = ViewW - sim.player.x,
                                   .y = sim.player.y + 200,
                                   .score = gallery.Game().Score() + 20,
                                   .alive = true});
        return time > 4;
    });
    Snap(gallery, "round");
    // Ada's run ends 90 points ahead while the player's goes on, which leaves a fixed score to
    // chase.
    ada.match.PublishFinal(gallery.Game().Score() + 90);
    FlyOn(gallery, 0.4f);
    Snap(gallery, "chase");
    gallery.FlyUnharmedUntil([] { return false; });
    gallery.Shot("result");
    ada.match.Leave();
    gallery.Shot("rival-left");
}

} // namespace tendrio::gallery
