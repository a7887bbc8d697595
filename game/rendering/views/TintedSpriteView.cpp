/*
 * One renderer takes its sprite, pose, tint and sorting order from each call.
 */
#include "game/rendering/views/TintedSpriteView.h"

namespace tendrio::game {

void TintedSpriteView::Apply(const SharedSprite& sprite, Vector3 position, float degrees, Vector2 worldSize,
                             Color color, int order) {
    // The sprite is set before the fit, which measures it.
    if (_renderer->GetSprite() != sprite) _renderer->SetSprite(sprite);
    if (!sprite) return;
    Place(_renderer, position, degrees);
    Fit(_renderer, worldSize, color);
    _renderer->SetSortingOrder(order);
}

} // namespace tendrio::game
