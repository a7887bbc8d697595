#pragma once

#include "framework/core/values/OptionalValue.h"
#include "framework/motion/MotionSequence.h"
#include "platform/audio/AudioSource.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/ui/Canvas.h"

/// The steps that act once, and take no time beyond their delays.
namespace tendrio {

class InstantSequence : public MotionSequence {
protected:
    virtual void Act(const MotionPlaybackContext& context) = 0;

private:
    Task<> Procedure(MotionPlaybackContext context, CancellationToken) final { co_return Act(context); }
};

/// Raises its event in both directions.
class ExecuteEventSequence final : public InstantSequence {
public:
    tendrio::Event<> Event;

private:
    void Act(const MotionPlaybackContext&) override { Event.Raise(); }
};

class GameObjectActiveSequence final : public InstantSequence {
public:
    DataBindingValue<tendrio::GameObject> GameObject;
    bool From = false, To = false;

    void EvaluateBindings(const IDataBindingSource& source) override { GameObject.Evaluate(source); }
    void PrepareState() override;
    void ApplyInitialState() override { GameObject.Value->SetActive(_initial); }
    void ApplyStartState() override { GameObject.Value->SetActive(From); }
    void ApplyEndState() override { GameObject.Value->SetActive(To); }

private:
    void Act(const MotionPlaybackContext& context) override;

    bool _initial = false;
};

/// Starts the particles in a forward play, and does not wait for them.
class ParticleSequence final : public InstantSequence {
public:
    DataBindingValue<tendrio::ParticleSystem> ParticleSystem;

    void EvaluateBindings(const IDataBindingSource& source) override { ParticleSystem.Evaluate(source); }

private:
    void Act(const MotionPlaybackContext& context) override;
};

/// Sets the sorting in both directions; only the start or the initial state puts it back.
class SetCanvasSortingSequence final : public InstantSequence {
public:
    DataBindingValue<tendrio::Canvas> Canvas;
    bool OverrideSorting = false;
    int SortingOrder = 0;

    void EvaluateBindings(const IDataBindingSource& source) override { Canvas.Evaluate(source); }
    void PrepareState() override;
    void ApplyInitialState() override { Sort(_initialOverride, _initialOrder); }
    void ApplyStartState() override { ApplyInitialState(); }
    void ApplyEndState() override { Sort(OverrideSorting, SortingOrder); }

private:
    void Act(const MotionPlaybackContext&) override { ApplyEndState(); }
    void Sort(bool overrideSorting, int order) const;

    bool _initialOverride = false;
    int _initialOrder = 0;
};

/// Silent in a backward play.
class SoundEffectSequence final : public InstantSequence {
public:
    DataBindingValue<AudioSource> Source;
    std::shared_ptr<AudioClip> Clip;
    OptionalValue<float> Volume{false, 1};

    void EvaluateBindings(const IDataBindingSource& source) override { Source.Evaluate(source); }

private:
    void Act(const MotionPlaybackContext& context) override;
};

} // namespace tendrio
