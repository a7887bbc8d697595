#pragma once

#include <vector>

#include "platform/ui/Image.h"

namespace tendrio::game {

/// The HUD's row of energy bottles: one pip for each that star mode needs, lit for those held. The row is made anew
/// whenever that number changes.
class StarMeter {
public:
    void Show(RectTransform& parent, int held, int needed);
    void Hide();
    /// Punches the last lit pip.
    void Pulse() { _pulse = 1; }
    void Advance(float seconds);

private:
    void Build(RectTransform& parent, int needed);

    Handle<RectTransform> _row;
    std::vector<Handle<Image>> _pips;
    float _pulse = 0;
};

} // namespace tendrio::game
