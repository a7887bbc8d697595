#pragma once

#include "platform/base/Handle.h"
#include "platform/ui/UiComponent.h"

namespace tendrio {

class Label;

/// The engine's read-out for developers, along the bottom of the picture: the pace of the frames, the scene and the
/// picture's size. It lies above everything, lets taps through, and does not exist until it is first displayed.
class DebugOverlay final : public UiComponent {
public:
    static bool IsDisplayed();
    static void SetDisplayed(bool displayed);

private:
    /// The frames since the last reading, in real seconds.
    struct Sample {
        double start = 0, lastFrame = 0, longestFrame = 0;
        int frames = 0;
    };

    static DebugOverlay& Create();
    void OnEnable() override;
    void OnFrame() override;
    void StartSample();

    Handle<Label> _label;
    Sample _sample;
};

} // namespace tendrio
