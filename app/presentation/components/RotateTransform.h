#pragma once

#include "framework/motion/MotionSequenceUtility.h"
#include "platform/async/Time.h"
#include "platform/base/Turning.h"

namespace tendrio::app {

/// Spins its object, in game time.
class RotateTransform : public Component {
public:
    /// In degrees a second about each axis.
    Vector3 Angle{0, 1, 0};
    tendrio::Space Space = tendrio::Space::Self;

private:
    void OnFrame() override {
        const Quaternion turn = Quaternion::Euler(Angle * Time::DeltaTime());
        const Quaternion now = MotionSequenceUtility::GetRotation(GetTransform(), Space);
        const Quaternion turned = Space == tendrio::Space::Self ? now * turn : turn * now;
        MotionSequenceUtility::SetRotation(GetTransform(), Space, Normalized(turned));
    }
};

} // namespace tendrio::app
