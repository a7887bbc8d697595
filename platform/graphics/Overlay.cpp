#include "platform/graphics/Overlay.h"

#include <vector>

#include "platform/graphics/DrawList.h"

namespace tendrio {
namespace {

// Made by the first overlay, and so destroyed after it even when that is a static.
std::vector<const Overlay*>& Overlays() {
    static std::vector<const Overlay*> overlays;
    return overlays;
}

} // namespace

Overlay::Overlay(std::function<void(DrawList&)> painter) : _painter(std::move(painter)) {
    Overlays().push_back(this);
}

Overlay::~Overlay() {
    std::erase(Overlays(), this);
}

void Overlay::PaintAll(DrawList& list) {
    for (const Overlay* overlay : Overlays()) {
        list.SetTransform({});
        overlay->_painter(list);
    }
}

} // namespace tendrio
