/*
 * Flattens the trees of the enabled canvases into one back-to-front list of graphics, with
 * placement, clip, alpha and tap blocking already worked out for each. Drawing walks the list
 * forwards and hit testing walks it backwards, and each rebuilds it first. A canvas that is a root
 * or overrides sorting starts a layer of its own; the rest are collected inside their parent's
 * layer. The list and the registered canvases live in one shared state, which also holds the
 * overlay that calls the drawing.
 */
#include "platform/ui/CanvasStack.h"

#include <algorithm>
#include <vector>

#include "platform/base/ProcessState.h"
#include "platform/graphics/DrawList.h"
#include "platform/graphics/Overlay.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Painter.h"
#include "platform/ui/Shadow.h"

namespace tendrio {
namespace {

/// A canvas that is sorted by itself, not drawn as part of the one above it.
struct Layer {
    int sortingOrder;
    // Breaks ties between equal sorting orders.
    std::size_t shownOrder;
    const Canvas* canvas;
};

struct Stack {
    std::vector<Canvas*> canvases;
    std::optional<Overlay> overlay;
    std::vector<Layer> layers;
    std::vector<PlacedGraphic> graphics;
};

Stack& TheStack() {
    return ProcessState<Stack>();
}

void ApplyGroup(const RectTransform& element, PlacedGraphic& placed) {
    if (const CanvasGroup* group = element.parts.group) {
        // Groups at 0.5 and 0.5 leave 0.25. For taps, one group that lets them through is enough
        // to open everything below it.
        placed.alpha *= group->Alpha();
        placed.blocksRaycasts &= group->BlocksRaycasts();
    }
}

PlacedGraphic PlaceChild(const RectTransform& child, const PlacedGraphic& parent) {
    PlacedGraphic placed = parent;
    placed.rect = child.LocalRectIn(parent.rect);
    placed.toScreen = parent.toScreen * child.LocalToParentAt(child.PositionIn(parent.rect));
    ApplyGroup(child, placed);
    return placed;
}

// Starts with no clip, so masks above a nested layer do not reach it. Groups above it still count,
// and since `Collect` never passes through them on the way here, their effect is gathered by
// climbing the parents.
PlacedGraphic PlaceLayer(const RectTransform& root) {
    PlacedGraphic placed;
    placed.rect = root.LocalRect();
    placed.toScreen = root.LocalToScreen();
    for (const RectTransform* element = &root; element; element = element->ParentRect()) ApplyGroup(*element, placed);
    return placed;
}

void Collect(const RectTransform& element, PlacedGraphic placed) {
    placed.graphic = element.parts.graphic;
    if (placed.graphic) TheStack().graphics.push_back(placed);
    // The clip is narrowed after the element's own graphic has been stored, so a mask cuts its
    // descendants but not itself. `placed` is a copy, which keeps the new clip from leaking to
    // siblings.
    if (element.parts.mask) {
        const Rect bounds = placed.toScreen.Bounds(placed.rect);
        placed.clip = placed.clip ? placed.clip->Intersection(bounds) : bounds;
    }
    element.ForEachActiveChild([&](const RectTransform& child) {
        // An overriding canvas has its own entry in the layers; collecting it here too would list
        // its graphics twice.
        const bool isLayer = child.parts.canvas && child.parts.canvas->OverrideSorting();
        if (!isLayer) Collect(child, PlaceChild(child, placed));
    });
}

void SortLayers(Stack& stack) {
    stack.layers.clear();
    for (const Canvas* canvas : stack.canvases) {
        if (canvas->OverrideSorting() || canvas->IsRoot())
            stack.layers.push_back({canvas->SortingOrder(), stack.layers.size(), canvas});
    }
    std::ranges::sort(stack.layers, {},
                      [](const Layer& layer) { return std::pair(layer.sortingOrder, layer.shownOrder); });
}

bool Catches(const PlacedGraphic& placed, Vector2 screenPoint) {
    if (!placed.blocksRaycasts || !placed.graphic->RaycastTarget()) return false;
    if (placed.clip && !placed.clip->Contains(screenPoint)) return false;
    const std::optional<Affine2> toLocal = placed.toScreen.Inverse();
    // An element scaled to nothing has no inverse and cannot be hit.
    if (!toLocal) return false;
    const Vector2 margin = placed.graphic->RaycastMargin();
    const Rect& rect = placed.rect;
    // The margin is in the element's own units and counts on both sides: a width of 40 with a
    // margin of 10 reaches over 60.
    const Rect reach{rect.x - margin.x, rect.y - margin.y, rect.width + 2 * margin.x, rect.height + 2 * margin.y};
    return reach.Contains(toLocal->Point(screenPoint));
}

void DrawGraphic(DrawList& list, const PlacedGraphic& placed) {
    Graphic& graphic = *placed.graphic;
    Color tint = graphic.Tint();
    tint.a *= placed.alpha;
    const auto drawCopy = [&](Vector2 offset, std::optional<Color> silhouette) {
        // The offset is applied in local space, before the placement, so a shadow turns and scales
        // with its element.
        list.SetTransform(placed.toScreen * Affine2{.origin = offset});
        Painter painter(list, tint, silhouette);
        graphic.Draw(painter, placed.rect);
    };
    // The copies go first so that the graphic itself covers them.
    if (const Shadow* effect = graphic.Rt().parts.effect) {
        for (const Vector2 direction : effect->Directions())
            drawCopy(direction * effect->EffectDistance(), effect->EffectColor());
    }
    drawCopy({}, std::nullopt);
}

} // namespace

std::span<const PlacedGraphic> CanvasStack::Graphics() {
    Stack& stack = TheStack();
    SortLayers(stack);
    stack.graphics.clear();
    for (const Layer& layer : stack.layers) Collect(layer.canvas->Rt(), PlaceLayer(layer.canvas->Rt()));
    return TheStack().graphics;
}

Graphic* CanvasStack::Raycast(Vector2 screenPoint) {
    const std::span<const PlacedGraphic> graphics = Graphics();
    const auto hit = std::find_if(graphics.rbegin(), graphics.rend(),
                                  [&](const PlacedGraphic& placed) { return Catches(placed, screenPoint); });
    return hit == graphics.rend() ? nullptr : hit->graphic;
}

void CanvasStack::Draw(DrawList& list) {
    for (const PlacedGraphic& placed : Graphics()) {
        // Only drawing skips invisible graphics; they stay in the list and can still catch taps.
        if (placed.alpha <= 0) continue;
        if (placed.clip) list.PushClip(*placed.clip);
        DrawGraphic(list, placed);
        if (placed.clip) list.PopClip();
    }
}

void CanvasStack::Add(Canvas& canvas) {
    Stack& stack = TheStack();
    stack.canvases.push_back(&canvas);
    // The overlay exists exactly as long as some canvas is registered: the first one creates it
    // and the last to leave resets it.
    if (!stack.overlay) stack.overlay.emplace(&CanvasStack::Draw);
}

void CanvasStack::Remove(Canvas& canvas) {
    Stack& stack = TheStack();
    std::erase(stack.canvases, &canvas);
    if (stack.canvases.empty()) stack.overlay.reset();
}

} // namespace tendrio
