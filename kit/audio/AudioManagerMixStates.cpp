/*
 * Moves the mixer from snapshot to snapshot as mix states are requested. Requests pass through
 * SetMixState, which applies them or, during a lock, keeps the latest for UnlockMixState. Push and
 * pop use the same gate, so the stack goes on working while the state itself is held.
 */
#include <map>
#include <optional>
#include <utility>

#include "kit/audio/AudioManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/base/ProcessState.h"

namespace tendrio::AudioManager {
namespace {

struct MixStates {
    std::map<MixState, std::shared_ptr<AudioMixerSnapshot>> snapshots;
    std::vector<MixStateTransition> transitions;
    float defaultTransitionTime = DefaultMixTransitionTime;

    MixState current = MixState::Game;
    std::vector<MixState> stack;
    bool locked = false;
    std::optional<MixState> queued;
};

MixStates& Mix() {
    return ProcessState<MixStates>();
}

float TransitionTime(MixState from, MixState to) {
    for (const MixStateTransition& transition : Mix().transitions) {
        if (transition.from == from && transition.to == to) return transition.transitionTime;
    }
    return Mix().defaultTransitionTime;
}

void ApplyMixState(MixState state) {
    // The state changes even when it has no snapshot, so CurrentMixState and the stack stay right
    // without a mixer.
    const MixState previous = std::exchange(Mix().current, state);
    const auto entry = Mix().snapshots.find(state);
    if (entry == Mix().snapshots.end()) return;
    entry->second->TransitionTo(TransitionTime(previous, state));
    InitializeMixerVolumes();
}

} // namespace

MixState CurrentMixState() {
    return Mix().current;
}

void SetMixState(MixState state) {
    if (Mix().locked) {
        Mix().queued = state;
    } else {
        ApplyMixState(state);
    }
}

void LockMixState(MixState state) {
    // Requests from before this lock are forgotten, and the new state bypasses the gate, so a
    // second lock replaces the first.
    Mix().queued.reset();
    ApplyMixState(state);
    Mix().locked = true;
}

void UnlockMixState() {
    Mix().locked = false;
    if (const auto queued = std::exchange(Mix().queued, std::nullopt)) ApplyMixState(*queued);
}

void PushMixState(MixState state) {
    // Saves the state in force, not a queued one: pushing Menu while Advert is locked stores
    // Advert and queues Menu, and a pop then queues Advert in its place.
    Mix().stack.push_back(Mix().current);
    SetMixState(state);
}

void PopMixState() {
    if (Mix().stack.empty()) return;
    const MixState state = Mix().stack.back();
    Mix().stack.pop_back();
    SetMixState(state);
}

void RegisterMixStateTransitions(std::vector<MixStateTransition> transitions, float defaultTransitionTime) {
    Mix().transitions = std::move(transitions);
    Mix().defaultTransitionTime = defaultTransitionTime;
}

void RegisterMixStateSnapshots(std::span<const MixStateSnapshot> snapshots) {
    Mix().snapshots.clear();
    for (const auto& [state, snapshot] : snapshots) {
        // Null snapshots are left out, because ApplyMixState uses any entry it finds without
        // checking.
        if (snapshot) Mix().snapshots[state] = snapshot;
    }
}

} // namespace tendrio::AudioManager
