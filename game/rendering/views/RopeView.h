#pragma once

#include "game/core/content/TendrioColor.h"
#include "game/rendering/views/Pieces.h"

namespace tendrio::game {

/// The rope from an anchor to a hero: a wide halo, a coloured core, and a centre that keeps its template's colour.
class RopeView : public Component {
public:
    LinePiece halo, core, center;

    void SetColor(TendrioColor color);
    void SetColor(Color coreColor, Color haloColor);
    void Apply(float ax, float asy, float px, float psy);

private:
    Color _lastCoreColor = Color::Clear();
    Color _lastHaloColor = Color::Clear();
};

} // namespace tendrio::game
