#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Image.h"
#include "platform/ui/text/Label.h"

namespace tendrio::game {

/// The small plate that rides beside the rival line during a run: who is next to beat, and with what score. The driver
/// works out all of it and hands it over every frame.
class RivalPillView final : public UiComponent {
public:
    struct Widgets {
        Handle<RectTransform> rivalPill;
        /// Optional: a plate over the world, so that nothing drawn in the shaft passes over the words.
        Handle<Image> backing;
        Handle<Label> rivalKicker;
        Handle<Label> rivalName;
        Handle<Label> rivalDistance;
    };
    Widgets widgets;

    /// The place is in design units, y down. `isSelf` marks the player's own best; `gap` is the points still missing,
    /// or 0 to show none.
    void SetRivalPill(bool visible, float alpha, std::string_view name, int score, float pillX, float pillY,
                      float pillW, float pillH, bool isSelf, int gap);

private:
    /// What the labels say, so that a steady frame formats nothing.
    struct Shown {
        std::string name;
        int score = 0;
        bool isSelf = false;
        int gap = 0;
    };

    void Write(std::string_view name, int score, bool isSelf, int gap);

    std::optional<Shown> _shown;
};

} // namespace tendrio::game
