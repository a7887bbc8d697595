#pragma once

#include "platform/ui/UiComponent.h"
#include "platform/ui/layout/Layout.h"

namespace tendrio {

/// Lines up the active children of its element, left to right or top to bottom, by driving their anchors and positions.
///
///     row.Add<HorizontalLayoutGroup>(LayoutGroup::Settings{.spacing = 16, .alignment = anchor::Center});
class LayoutGroup : public UiPart<LayoutGroup, &RectTransform::Parts::layoutGroup> {
public:
    struct Settings {
        Padding padding{};
        float spacing = 0;
        Vector2 alignment = anchor::TopLeft;
        /// On a controlled side children take their preferred size, less if it does not fit; else they keep their own.
        bool controlWidth = false;
        bool controlHeight = false;
        /// On a controlled side, children grow to use all the room.
        bool expandWidth = false;
        bool expandHeight = false;

        /// For a vertical list whose rows are as wide as it is and as high as they like.
        static Settings Column(float spacing = 0, Padding padding = {}) {
            return {.padding = padding,
                    .spacing = spacing,
                    .controlWidth = true,
                    .controlHeight = true,
                    .expandWidth = true};
        }
    };

    Settings settings;

    float PreferredSize(Axis axis) const;
    void Arrange(Axis axis);

protected:
    LayoutGroup(Axis direction, const Settings& initial) : settings(initial), _direction(direction) {}

private:
    struct Demand {
        float size = 0;
        float flexibility = 0;
    };

    bool Controls(Axis axis) const;
    Demand DemandOf(const RectTransform& child, Axis axis) const;
    /// Of all children in a line, without the gaps, and how many they are.
    std::pair<Demand, int> TotalDemand() const;
    float Gaps(int childCount) const;
    float PaddingOn(Axis axis) const;
    float Indent(Axis axis, float spareRoom) const;
    void ArrangeAlong(float room);
    void ArrangeAcross(Axis axis, float room);

    Axis _direction;
};

class HorizontalLayoutGroup final : public LayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalLayoutGroup(Settings{}) {}
    explicit HorizontalLayoutGroup(const Settings& initial) : LayoutGroup(Axis::Horizontal, initial) {}
};

class VerticalLayoutGroup final : public LayoutGroup {
public:
    VerticalLayoutGroup() : VerticalLayoutGroup(Settings{}) {}
    explicit VerticalLayoutGroup(const Settings& initial) : LayoutGroup(Axis::Vertical, initial) {}
};

} // namespace tendrio
