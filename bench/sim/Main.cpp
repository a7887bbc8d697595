// The cost of one simulation step, with the autopilot's own few nanoseconds included.
#include <benchmark/benchmark.h>

#include "bench/figures/Figures.h"
#include "game/core/config/GameConfig.h"
#include "tests/support/Autopilot.h"

namespace tendrio::game {
namespace {

/// A fixed count, so that every measurement plays the very same steps.
constexpr int StepsPerMeasurement = 500'000;
constexpr int Measurements = 15;

class Playthrough {
public:
    Playthrough() { Autopilot::StartRun(_sim, _seed); }

    /// A run that ends is followed by one on the next seed.
    void StepRuns() {
        Step();
        if (_sim.State == GameState::GameOver) Autopilot::StartRun(_sim, ++_seed);
    }

    /// A run that ends is revived.
    void StepOneRun() {
        Step();
        if (_sim.State == GameState::GameOver && _sim.CanRevive())
            _sim.Revive(_config.revive.flightSeconds, _config.revive.invulnSeconds, 0);
    }

    float Depth() const { return _sim.player.y; }

private:
    void Step() {
        _autopilot.Step(_sim);
        _sim.Events.clear();
    }

    static GameConfig Tuning() {
        GameConfig config = GameConfig::CreateDefault();
        // Star mode is the cheapest kind of step, and under the built-in numbers it would fill most of a long run.
        config.starMode.enabled = false;
        return config;
    }

    const GameConfig _config = Tuning();
    FenkSim _sim{FenkSim::GameViewWidth, FenkSim::GameViewHeight, _config};
    Autopilot _autopilot;
    int _seed = 1;
};

void StepFromTheTop(benchmark::State& state) {
    Playthrough play;
    for (auto _ : state) play.StepRuns();
}

void StepBelow(benchmark::State& state, float depth) {
    Playthrough play;
    while (play.Depth() < depth) play.StepOneRun();
    for (auto _ : state) play.StepOneRun();
}

} // namespace
} // namespace tendrio::game

int main(int argc, char** argv) {
    using namespace tendrio::game;

    // From depth 50,000 on the wind and the swaying are at their fullest, so a step can only get dearer below that
    // through something that piles up.
    for (auto* figure : {benchmark::RegisterBenchmark("sim_step_ns", StepFromTheTop),
                         benchmark::RegisterBenchmark("sim_step_at_50000_ns", StepBelow, 50'000.0f),
                         benchmark::RegisterBenchmark("sim_step_at_1000000_ns", StepBelow, 1'000'000.0f)}) {
        figure->Iterations(StepsPerMeasurement)->Repetitions(Measurements);
    }
    return tendrio::bench::PrintTimedFigures(argc, argv);
}
