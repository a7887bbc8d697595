/*
 * Moves a 0-to-1 clock through the current state's clip; Play and OnFrame both go through Seek,
 * which clamps the clock and poses the owner with it.
 */
#include "platform/animation/Animator.h"

#include "platform/async/Time.h"
#include "platform/base/Log.h"
#include "platform/base/Math.h"

namespace tendrio {

void Animator::Play(const std::string& state, std::optional<float> normalizedTime) {
    const auto found = states.find(state);
    if (found == states.end()) return Log::Warning("The animator of {0} has no state \"{1}\"", Name(), state);
    const float start = normalizedTime.value_or(state == _current ? _normalizedTime : 0);
    _current = state;
    Seek(found->second, start);
}

void Animator::OnFrame() {
    const auto current = states.find(_current);
    // A length of 0 or less stops here, which keeps it out of the division below.
    if (current == states.end() || current->second.clip.length <= 0) return;
    const State& state = current->second;
    const auto multiplier = _parameters.find(state.speedParameter);
    const float rate = speed * (multiplier == _parameters.end() ? 1 : multiplier->second);
    // A 2 s clip at rate 1 gains 0.05 in a 0.1 s frame.
    Seek(state, _normalizedTime + rate * Time::DeltaTime() / state.clip.length);
}

void Animator::Seek(const State& state, float normalizedTime) {
    _normalizedTime = Clamp01(normalizedTime);
    if (state.clip.sample) state.clip.sample(Owner(), _normalizedTime);
}

} // namespace tendrio
