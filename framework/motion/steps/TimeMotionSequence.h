#pragma once

#include "framework/motion/EaseCurve.h"
#include "framework/motion/MotionSequence.h"

namespace tendrio {

/// A step that takes time. It gets one eased progress a frame, the first in the frame in which it starts.
class TimeMotionSequence : public MotionSequence {
public:
    /// In seconds. With none, it jumps to its end.
    float Duration = 1;
    EaseCurve Curve;

    /// From 0 to 1 in a forward play; a curve may overshoot.
    virtual void ApplyTime(float time) = 0;

private:
    Task<> Procedure(MotionPlaybackContext context, CancellationToken cancellation) override;
};

} // namespace tendrio
