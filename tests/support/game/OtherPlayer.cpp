/*
 * Plays the part of a second player by calling the game's online services directly and blocking
 * until each one answers. Await turns a callback into a wait that runs on the given player, and
 * throws PlayError on a refusal, so each call is settled before the next begins. PostRun first
 * plays a simulation locally, then sends its score and its ghost.
 */
#include "tests/support/game/OtherPlayer.h"

#include "game/core/ghosts/GhostRecorder.h"
#include "game/core/services/FenkWeek.h"
#include "tests/support/Autopilot.h"

namespace tendrio {
namespace {

using namespace game;

GhostRun RecordAutopilot(const GameConfig& tuning, int seed, float seconds) {
    GhostRun run;
    run.seed = seed;
    GhostRecorder recorder(run.sampleHz);
    FenkSim sim(FenkSim::GameViewWidth, FenkSim::GameViewHeight, tuning);
    Autopilot::StartRun(sim, seed);
    for (float time = 0; time < seconds && sim.State == GameState::Playing; time += FenkSim::StepSeconds) {
        sim.invulnTimer = 1;
        Autopilot().Step(sim);
        if (recorder.ShouldSample(time)) run.samples.push_back(CaptureGhostSample(sim, time, true));
    }
    // Takes the score of the last sample, not of the last step, so that the posted score matches
    // what the ghost shows. It needs at least one sample, so `seconds` must be above zero.
    run.score = run.samples.back().score;
    return run;
}

} // namespace

void OtherPlayer::Await(const auto& operation) {
    // Shared with the callback, which may still be called after a failed wait has left this
    // function.
    const auto succeeded = std::make_shared<std::optional<bool>>();
    operation([succeeded](bool ok, const auto&...) { *succeeded = ok; });
    _player.WaitUntil("the other player is answered", [&] { return succeeded->has_value(); });
    if (!**succeeded) throw PlayError("The server refused the other player");
}

OtherPlayer::OtherPlayer(tendrio::Player& player, TestCloud& server, const std::string& name, std::string_view country)
    : _player(player), _client(server.NewClient(name)) {
    // The profile is sent only after Initialize has succeeded.
    Await([&](auto done) { _boards.Initialize(done); });
    Await([&](auto done) { _boards.FinalizeProfile(name, country, done); });
}

void OtherPlayer::PostScore(int score) {
    Await([&](auto done) { _boards.SubmitScore(GameMode::Endless, score, done); });
    Await([&](auto done) { _boards.SubmitWeeklyScore(GameMode::Endless, score, FenkWeek::Current(), done); });
}

void OtherPlayer::PostStars(int stars) {
    Await([&](auto done) { _boards.SubmitStars(stars, done); });
}

GhostRun OtherPlayer::PostRun(const GameConfig& tuning, int seed, float seconds) {
    const GhostRun run = RecordAutopilot(tuning, seed, seconds);
    PostScore(run.score);
    for (const LeaderboardPeriod period : {LeaderboardPeriod::Global, LeaderboardPeriod::Weekly})
        Await([&](auto done) { _ghosts.Publish(run, period, done); });
    return run;
}

void OtherPlayer::Join(std::string_view code) {
    Await([&](auto done) { match.JoinMatch(code, [done](int, const ErrorText& error) { done(!error); }); });
}

} // namespace tendrio
