#include "platform/ui/layout/Layout.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/layout/LayoutFitter.h"
#include "platform/ui/layout/LayoutGroup.h"

namespace tendrio {
namespace {

void LayOut(RectTransform& element, Axis axis) {
    if (element.parts.fitter) element.parts.fitter->Fit(axis);
    if (element.parts.layoutGroup) element.parts.layoutGroup->Arrange(axis);
    element.ForEachActiveChild([axis](RectTransform& child) { LayOut(child, axis); });
}

} // namespace

float PreferredSize(const RectTransform& element, Axis axis) {
    const bool horizontal = axis == Axis::Horizontal;
    if (const LayoutElement* wishes = element.parts.layoutElement) {
        const std::optional<float> size =
            horizontal ? wishes->settings.preferredWidth : wishes->settings.preferredHeight;
        if (size) return *size;
    }
    if (const LayoutGroup* group = element.parts.layoutGroup) return group->PreferredSize(axis);
    if (const Graphic* graphic = element.parts.graphic)
        return horizontal ? graphic->PreferredWidth() : graphic->PreferredHeight();
    return 0;
}

void RebuildLayout(RectTransform& root) {
    LayOut(root, Axis::Horizontal);
    LayOut(root, Axis::Vertical);
}

} // namespace tendrio
