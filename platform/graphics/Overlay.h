#pragma once

#include <functional>

namespace tendrio {

class DrawList;

/// For as long as it lives, has a painter called whenever a frame is drawn, above the world and its post pass. This
/// is how the UI reaches the screen. Overlays paint in the order of their creation, each starting in pixels of the
/// picture. A headless run draws only for a screenshot, so a painter must change nothing that the game can see.
class Overlay {
public:
    explicit Overlay(std::function<void(DrawList&)> painter);
    ~Overlay();
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    static void PaintAll(DrawList& list);

private:
    std::function<void(DrawList&)> _painter;
};

} // namespace tendrio
