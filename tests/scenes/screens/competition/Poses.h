#pragma once

#include <map>
#include <string>

#include <fmt/core.h>

#include "platform/ui/Graphic.h"

namespace tendrio::game {

/// The place, scale and colour of every direct child of a panel, by name: all that its animations move.
inline std::map<std::string, std::string> PosesIn(const GameObject& panel) {
    std::map<std::string, std::string> poses;
    for (const GameObject* child : panel.Children()) {
        const RectTransform& rect = RectTransform::Of(*child);
        const auto* graphic = child->GetComponentInChildren<Graphic>(Search::IncludeInactive);
        const Color color = graphic ? graphic->GetColor() : Color::White();
        poses[child->Name()] =
            fmt::format("at {} {}, scale {}, colour {} {} {} {}", rect.AnchoredPosition().x, rect.AnchoredPosition().y,
                        rect.LocalScale().x, color.r, color.g, color.b, color.a);
    }
    return poses;
}

} // namespace tendrio::game
