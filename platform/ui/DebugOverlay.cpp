/*
 * Builds a strip with one label on a canvas of its own and refreshes the text from a running
 * sample of frame times. The shared handle remembers the overlay between calls, so showing it
 * again reactivates the same object. Each enabling and each reading starts a new sample.
 */
#include "platform/ui/DebugOverlay.h"

#include <algorithm>
#include <limits>

#include "platform/async/Time.h"
#include "platform/base/Format.h"
#include "platform/base/ProcessState.h"
#include "platform/graphics/Screen.h"
#include "platform/scene/Scenes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasStack.h"
#include "platform/ui/Image.h"
#include "platform/ui/text/Label.h"

namespace tendrio {
namespace {

// The highest order there is; a canvas with the same order is drawn above this one only if it was
// shown later.
constexpr int SortingOrder = std::numeric_limits<int>::max();
constexpr float StripHeight = 96;
constexpr double SecondsBetweenReadings = 0.5;

struct Present {
    Handle<DebugOverlay> overlay;
};

} // namespace

bool DebugOverlay::IsDisplayed() {
    const Handle<DebugOverlay>& overlay = ProcessState<Present>().overlay;
    return overlay && overlay->ActiveSelf();
}

void DebugOverlay::SetDisplayed(bool displayed) {
    Handle<DebugOverlay>& overlay = ProcessState<Present>().overlay;
    // Hiding an overlay that was never shown creates nothing.
    if (!overlay && displayed) overlay = Create();
    if (overlay) overlay->SetActive(displayed);
}

DebugOverlay& DebugOverlay::Create() {
    RectTransform& root = Canvas::Create("DebugOverlay", SortingOrder).Rt();
    root.Owner().KeepAcrossScenes();
    // The size delta of 0 across becomes the full width once the anchors are spread to both bottom
    // corners on the next statement; the pivot stays at the bottom centre.
    RectTransform& strip = root.AddChild("Strip").Place(anchor::Bottom, {}, {0, StripHeight});
    strip.SetAnchors(anchor::BottomLeft, anchor::BottomRight)
        .Add<Image>(Color::Rgb(0x05081a, 0.92f))
        .SetRaycastTarget(false);

    const TextStyle style{.size = 28, .alignment = TextAlignment::Center, .wordWrap = false};
    Label& label = strip.AddChild("Readings").Stretch().Add<Label>("Measuring...", style);
    label.SetColor(Color::Rgb(0x6ff0a8));
    label.SetRaycastTarget(false);

    DebugOverlay& overlay = root.Add<DebugOverlay>();
    overlay._label = label;
    return overlay;
}

void DebugOverlay::OnEnable() {
    // Without a fresh start, the time spent hidden would count as one very long frame.
    StartSample();
}

void DebugOverlay::OnFrame() {
    const double now = Time::Realtime();
    // The exchange stores the new time and hands back the previous one, so the difference is this
    // frame's length.
    _sample.longestFrame = std::max(_sample.longestFrame, now - std::exchange(_sample.lastFrame, now));
    ++_sample.frames;
    const double seconds = now - _sample.start;
    if (seconds < SecondsBetweenReadings) return;

    // With 30 frames in 0.5 s this reads 60 fps and a mean of 16.7 ms. The frame was counted
    // above, so the division by `frames` is never by zero. The count of graphics includes the
    // strip and this label.
    _label->SetText(
        Format("{0:0} fps  ·  mean {1:0.0} ms  ·  longest {2:0.0} ms\n{3}  ·  {4} x {5}  ·  {6} UI graphics",
               _sample.frames / seconds, 1000 * seconds / _sample.frames, 1000 * _sample.longestFrame,
               Scenes::ActiveName(), Screen::Width(), Screen::Height(), CanvasStack::Graphics().size()));
    StartSample();
}

void DebugOverlay::StartSample() {
    _sample = {.start = Time::Realtime(), .lastFrame = Time::Realtime()};
}

} // namespace tendrio
