#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "game/core/content/TendrioColor.h"
#include "game/core/ghosts/GhostSample.h"

namespace tendrio::game {

/// Plays a ghost's samples back smoothly: either a finished replay, shown at the viewer's run time, or a live feed
/// that grows while it is shown, `Delay()` seconds behind, so that there is always a next sample to move towards.
class GhostTrack {
public:
    static constexpr float MinDelay = 0.2f;
    static constexpr float MaxDelay = 1.5f;
    static constexpr float DelayMargin = 0.18f;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    TendrioColor SkinColor() const { return _skinColor; }
    void SetSkinColor(TendrioColor color) { _skinColor = color; }

    /// Absent until the ghost's run is over.
    std::optional<int> FinalScore() const { return _finalScore; }
    bool IsDead() const { return _finalScore.has_value(); }
    float Delay() const { return _delay; }
    bool IsReplay() const { return _isReplay; }
    int Count() const { return static_cast<int>(_samples.size()); }
    bool HasData() const { return !_samples.empty(); }
    float LatestTime() const { return _samples.empty() ? 0 : _samples.back().t; }

    /// Back to an empty live track; the name and the skin stay.
    void Clear();
    void LoadReplay(std::span<const GhostSample> samples);
    /// Feeds a live track with a sample that arrived at the viewer's `localRunTime`. One that is not the newest is
    /// dropped.
    void Add(const GhostSample& sample, float localRunTime);
    void MarkDead(int finalScore) { _finalScore = finalScore; }

    /// The ghost at time `t`, held at its first or last sample outside their span; absent on an empty track.
    std::optional<GhostSample> Sample(float t);

    /// The uniform Catmull-Rom spline between `b` and `c`, at `k` in 0..1.
    static float CatmullRom(float a, float b, float c, float d, float k);

private:
    static constexpr float InitialDelay = 0.35f;

    void AdaptDelay(float lateness);
    void SeekTo(float t);

    std::string _name;
    TendrioColor _skinColor = TendrioColor::Pink;
    std::vector<GhostSample> _samples;
    std::size_t _cursor = 0; ///< The sample at or before the time last asked for.
    std::optional<int> _finalScore;
    float _delay = InitialDelay;
    bool _isReplay = false;
};

} // namespace tendrio::game
