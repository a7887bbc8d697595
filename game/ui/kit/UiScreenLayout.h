#pragma once

#include <vector>

#include "game/ui/kit/ScreenFitter.h"
#include "platform/base/Handle.h"

namespace tendrio::game {

/// Pins children of its panel to the safe edges of the screen, or stretches them between the two. A target is anchored
/// to the panel's top edge, and it is its pivot that lands on the line.
class UiScreenLayout final : public ScreenFitter {
public:
    enum class Pin { Top, Bottom, Stretch };

    /// Distances are design units inward from the safe edges.
    struct Entry {
        Handle<RectTransform> target;
        Pin pin = Pin::Top;
        float fromTop = 0;
        float fromBottom = 0;
    };

    void Configure(std::vector<Entry> entries);

private:
    void Fit(const Frame& frame) override;
    float PanelHeight() const override { return Rt().Height(); }

    std::vector<Entry> _entries;
};

} // namespace tendrio::game
