#include "platform/ui/layout/LayoutGroup.h"

#include <algorithm>

#include "platform/ui/layout/LayoutElement.h"

namespace tendrio {
namespace {

template <class Visitor>
void ForEachMember(const RectTransform& group, Visitor visit) {
    group.ForEachActiveChild([&](RectTransform& child) {
        const LayoutElement* wishes = child.parts.layoutElement;
        if (!wishes || !wishes->settings.ignoreLayout) visit(child);
    });
}

/// `indent` is measured from the parent's left or top edge.
void PlaceMember(RectTransform& child, Axis axis, float indent, float size) {
    Vector2 position = child.AnchoredPosition();
    Vector2 sizes = child.Size();
    Along(position, axis) =
        axis == Axis::Horizontal ? indent + size * child.Pivot().x : -indent - size * (1 - child.Pivot().y);
    Along(sizes, axis) = size;
    child.SetAnchors(anchor::TopLeft, anchor::TopLeft).SetAnchoredPosition(position).SetSizeDelta(sizes);
}

} // namespace

float LayoutGroup::PreferredSize(Axis axis) const {
    if (axis == _direction) {
        const auto [total, count] = TotalDemand();
        return total.size + Gaps(count) + PaddingOn(axis);
    }
    float largest = 0;
    ForEachMember(Rt(), [&](const RectTransform& child) { largest = std::max(largest, DemandOf(child, axis).size); });
    return largest + PaddingOn(axis);
}

void LayoutGroup::Arrange(Axis axis) {
    const float room = std::max(Along(Rt().Size(), axis) - PaddingOn(axis), 0.0f);
    if (axis == _direction) {
        ArrangeAlong(room);
    } else {
        ArrangeAcross(axis, room);
    }
}

void LayoutGroup::ArrangeAlong(float room) {
    const auto [total, count] = TotalDemand();
    const float spare = room - Gaps(count) - total.size;
    const bool grows = spare > 0 && total.flexibility > 0;
    const bool shrinks = spare < 0 && total.size > 0 && Controls(_direction);
    const float growth = grows ? spare / total.flexibility : 0;
    const float squeeze = shrinks ? std::max(1 + spare / total.size, 0.0f) : 1;

    float indent = Indent(_direction, grows || shrinks ? 0 : spare);
    ForEachMember(Rt(), [&](RectTransform& child) {
        const Demand demand = DemandOf(child, _direction);
        const float size = demand.size * squeeze + demand.flexibility * growth;
        PlaceMember(child, _direction, indent, size);
        indent += size + settings.spacing;
    });
}

void LayoutGroup::ArrangeAcross(Axis axis, float room) {
    ForEachMember(Rt(), [&](RectTransform& child) {
        const Demand demand = DemandOf(child, axis);
        const bool fills = Controls(axis) && (demand.flexibility > 0 || demand.size > room);
        const float size = fills ? room : demand.size;
        PlaceMember(child, axis, Indent(axis, room - size), size);
    });
}

bool LayoutGroup::Controls(Axis axis) const {
    return axis == Axis::Horizontal ? settings.controlWidth : settings.controlHeight;
}

LayoutGroup::Demand LayoutGroup::DemandOf(const RectTransform& child, Axis axis) const {
    if (!Controls(axis)) return {Along(child.Size(), axis), 0};
    const bool horizontal = axis == Axis::Horizontal;
    float flexibility = (horizontal ? settings.expandWidth : settings.expandHeight) ? 1 : 0;
    if (const LayoutElement* wishes = child.parts.layoutElement)
        flexibility =
            std::max(flexibility, horizontal ? wishes->settings.flexibleWidth : wishes->settings.flexibleHeight);
    return {tendrio::PreferredSize(child, axis), flexibility};
}

std::pair<LayoutGroup::Demand, int> LayoutGroup::TotalDemand() const {
    Demand total;
    int count = 0;
    ForEachMember(Rt(), [&](const RectTransform& child) {
        const Demand demand = DemandOf(child, _direction);
        total.size += demand.size;
        total.flexibility += demand.flexibility;
        ++count;
    });
    return {total, count};
}

float LayoutGroup::Gaps(int childCount) const {
    return settings.spacing * static_cast<float>(std::max(childCount - 1, 0));
}

float LayoutGroup::PaddingOn(Axis axis) const {
    const Padding& padding = settings.padding;
    return axis == Axis::Horizontal ? padding.left + padding.right : padding.top + padding.bottom;
}

float LayoutGroup::Indent(Axis axis, float spareRoom) const {
    return axis == Axis::Horizontal ? settings.padding.left + spareRoom * settings.alignment.x
                                    : settings.padding.top + spareRoom * (1 - settings.alignment.y);
}

} // namespace tendrio
