#include "game/ui/kit/Flyer.h"

namespace tendrio::game {

Vector2 LocalPointIn(const RectTransform& layer, const RectTransform& target) {
    return layer.InverseTransformPoint(target.WorldCenter()).XY() - layer.LocalRect().Center();
}

RectTransform& AddFlyer(RectTransform& layer, std::string name, const Image& icon, const RectTransform& source) {
    RectTransform& flyer = layer.AddChild(std::move(name));
    flyer.Place(anchor::Center, LocalPointIn(layer, source), icon.Rt().Size()).SetLocalScale(0);
    Image& picture = flyer.Add<Image>();
    picture.CopyLookOf(icon);
    picture.SetRaycastTarget(false);
    return flyer;
}

} // namespace tendrio::game
