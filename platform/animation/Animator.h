#pragma once

#include "platform/base/Strings.h"
#include "platform/scene/Component.h"

namespace tendrio {

struct AnimationClip {
    std::string name;
    /// In seconds.
    float length = 1;
    /// Poses the animated object at a share of the clip, from 0 to 1.
    std::function<void(GameObject& object, float normalizedTime)> sample{};
};

/// Named states with a clock. It is in one state at a time, whose clip it plays in game time and holds at either end.
class Animator : public Component {
public:
    struct State {
        AnimationClip clip;
        /// The parameter that multiplies the state's speed, if any.
        std::string speedParameter{};
    };

    StringMap<State> states;
    float speed = 1;

    /// Without a time, the present state goes on from where it stands and another starts at 0. An unknown name only
    /// warns.
    void Play(const std::string& state, std::optional<float> normalizedTime = std::nullopt);
    void SetFloat(const std::string& parameter, float value) { _parameters[parameter] = value; }

    const std::string& CurrentState() const { return _current; }
    float NormalizedTime() const { return _normalizedTime; }

private:
    void OnFrame() override;
    void Seek(const State& state, float normalizedTime);

    StringMap<float> _parameters;
    std::string _current;
    float _normalizedTime = 0;
};

} // namespace tendrio
