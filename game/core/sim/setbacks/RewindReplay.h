#pragma once

#include <deque>
#include <optional>

#include "game/core/sim/RunState.h"

namespace tendrio::game {

class CoachGates;
class Grapple;
class TunedValues;

/// Carries the hero back up the shaft along the breadcrumbs that it left, after a chrono hit or for another try at
/// the tutorial. The replay is shown, not simulated: while it runs it takes the place of the step.
class RewindReplay {
public:
    RewindReplay(RunState& run, const TunedValues& tuned, Grapple& grapple, CoachGates& gates)
        : _run(run), _tuned(tuned), _grapple(grapple), _gates(gates) {}

    void RecordCrumb(float dt) {
        if (Active()) return;
        _crumbTimer += dt;
        if (_crumbTimer < 1 / CrumbsPerSecond) return;
        DropCrumb();
    }

    /// A chrono rewind: at least this far back in time, and a good way up the shaft.
    void RewindTime(float secondsBack);
    /// A tutorial rewind, to the last anchor at or above `beatY`. False when the level has no anchor.
    bool RewindToBeat(float beatY);
    void Tick(float dt);
    void Cancel() { _replay.reset(); }

    bool Active() const { return _replay.has_value(); }
    bool ChronoActive() const { return _replay && _replay->chrono; }

private:
    static constexpr float CrumbsPerSecond = 30;

    struct Breadcrumb {
        Vector2 hero;
        float cameraY;
    };

    struct Replay {
        Breadcrumb destination;
        int toCrumb;
        float seconds;
        bool chrono = false;
        bool relaunch = false;                    ///< The hero is dropped as at the start of a run.
        std::optional<float> freshAnchorsFromY{}; ///< Anchors from here down book a combo again.
        float progress = 0;
    };

    static Breadcrumb Blend(const Breadcrumb& from, const Breadcrumb& to, float t);

    void PlaceAboveAnchor(const Anchor& anchor);
    void Begin(const Replay& replay);
    void Land();
    void MoveTo(const Breadcrumb& crumb);
    void DropCrumb();
    int NewestCrumb() const { return static_cast<int>(_crumbs.size()) - 1; }
    /// The newest crumb from `start` back that lies at or above `y`, or else the oldest.
    int LastCrumbAbove(float y, int start) const;
    Breadcrumb CrumbAt(float index) const;

    RunState& _run;
    const TunedValues& _tuned;
    Grapple& _grapple;
    CoachGates& _gates;
    std::deque<Breadcrumb> _crumbs;
    float _crumbTimer = 0;
    std::optional<Replay> _replay;
};

} // namespace tendrio::game
