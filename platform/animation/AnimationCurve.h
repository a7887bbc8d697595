#pragma once

#include <vector>

namespace tendrio {

/// A cubic curve through keyframes, level before the first and after the last.
class AnimationCurve {
public:
    /// The tangents are slopes, in value per unit of time.
    struct Keyframe {
        float time = 0, value = 0;
        float inTangent = 0, outTangent = 0;
    };

    AnimationCurve() = default;
    /// In any order.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    bool IsEmpty() const { return _keys.empty(); }
    /// 0 for an empty curve.
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> _keys;
};

} // namespace tendrio
