/*
 * Ties each canvas to the shared stack that draws it: enabling adds it, disabling removes it, and
 * in every late frame a root lays out its tree. Canvas units come from the screen's height alone.
 */
#include "platform/ui/Canvas.h"

#include "platform/graphics/Screen.h"
#include "platform/ui/CanvasStack.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/layout/Layout.h"

namespace tendrio {

Canvas& Canvas::Create(std::string name, int sortingOrder) {
    Canvas& canvas = GameObject::Create(std::move(name)).AddComponent<Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    return canvas;
}

Canvas* Canvas::RootOf(const Component& component) {
    Canvas* root = nullptr;
    for (GameObject* object = &component.Owner(); object; object = object->Parent()) {
        // The walk goes on past a match, so a higher canvas replaces a lower one.
        if (auto* canvas = object->GetComponent<Canvas>()) root = canvas;
    }
    return root;
}

Rect Canvas::ScreenRect() {
    // A 1080 x 2400 screen has a scale of 1.25, so the rect is 864 units wide and starts at (-432,
    // -960).
    const float width = Screen::Size().x / ScaleFactor();
    return {-width / 2, -Height / 2, width, Height};
}

float Canvas::ScaleFactor() {
    return Screen::Size().y / Height;
}

Affine2 Canvas::WorldToScreen() {
    return {{ScaleFactor(), 0}, {0, ScaleFactor()}, Screen::Size() / 2};
}

void Canvas::OnAttach() {
    UiPart::OnAttach();
    if (IsRoot()) Rt().Stretch();
}

void Canvas::OnEnable() {
    UiPart::OnEnable();
    CanvasStack::Add(*this);
    EventSystem::Ensure();
}

void Canvas::OnLateFrame() {
    if (IsRoot()) RebuildLayout(Rt());
}

void Canvas::OnDisable() {
    CanvasStack::Remove(*this);
    UiPart::OnDisable();
}

} // namespace tendrio
