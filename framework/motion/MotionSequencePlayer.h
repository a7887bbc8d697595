#pragma once

#include "framework/core/IPreCache.h"
#include "framework/motion/MotionSequenceTimeline.h"
#include "platform/scene/Component.h"

namespace tendrio {

/// Plays a list of steps, forward or backward, one play at a time. A builder fills it:
///
///     auto& fade = player.Add<FadeCanvasSequence>();
///     fade.Component = player.Bind(group);
///     fade.Duration = 0.2f;
class MotionSequencePlayer : public Component, public IPreCache, public IDataBindingSource {
public:
    enum class TimeScaleMode { Scaled, Unscaled };

    /// Also stops it when it is disabled.
    bool PlayOnEnable = false;
    bool Loop = false;
    /// Without `Loop`; at least one is played.
    int Cycles = 1;
    /// Turns round after each cycle.
    bool PingPong = false;
    TimeScaleMode TimeScale = TimeScaleMode::Scaled;
    std::vector<SerializeReferenceInstance<MotionSequence>> Sequences;

    template <std::derived_from<MotionSequence> Step>
    Step& Add(MotionSequence::TimingMode timing = MotionSequence::TimingMode::Append) {
        const auto step = std::make_shared<Step>();
        step->Timing = timing;
        Sequences.emplace_back(step);
        return *step;
    }

    /// Enters `target` in the table, for a step's binding.
    template <class T>
    DataBindingValue<T> Bind(T& target) {
        return DataBindingValue<T>(_definitions.Define(target));
    }

    const DataBindingDefinitionTable& Definitions() const override { return _definitions; }
    const MotionSequenceTimeline& Timeline() const { return _timeline; }
    bool IsPlaying() const { return _playing; }
    bool IgnoreTimeScale() const { return TimeScale == TimeScaleMode::Unscaled; }
    float DeltaTime() const;
    static MotionPlaybackDirection ReverseDirection(MotionPlaybackDirection direction);

    /// Ends as cancelled when it is stopped, also by the token, a newer play or the player's destruction.
    Task<> Play(MotionPlaybackDirection direction, CancellationToken token = {});
    Task<> Play(CancellationToken token = {}) { return Play(MotionPlaybackDirection::Forward, std::move(token)); }
    /// Leaves the targets where they are.
    void Stop();

    /// Each step captures what the steps before it leave behind; then all is put back as it was found.
    void PrepareState();
    void ApplyInitialState();
    void ApplyStartState();
    void ApplyEndState();

    void PreCache() override { _timeline = MotionSequenceTimeline(Sequences); }

private:
    int ExecutionOrder() const override { return -100; }
    void OnCreate() override { EnsurePrepared(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { Stop(); }

    void EnsurePrepared();
    void ApplyLastToFirst(void (MotionSequence::*state)());
    Task<> Animate(MotionPlaybackDirection direction, CancellationToken cancellation);

    DataBindingDefinitionTable _definitions;
    MotionSequenceTimeline _timeline;
    std::optional<CancellationSource> _stop;
    Subscription _callerHook;
    bool _prepared = false;
    bool _playing = false;
};

} // namespace tendrio
