#pragma once

#include <string>

#include "platform/ui/UiComponent.h"

namespace tendrio {

/// Puts the elements below it on the screen. A root canvas fills the picture: 1920 units high, and as wide as the
/// picture's shape makes it. Canvases are drawn by sorting order, and equal ones in the order they were shown. A nested
/// canvas is drawn in its place in the tree unless it overrides sorting, which also frees it from the masks above.
class Canvas final : public UiPart<Canvas, &RectTransform::Parts::canvas> {
public:
    static constexpr float Height = 1920;

    /// A root object of the scene with a canvas on it.
    static Canvas& Create(std::string name, int sortingOrder = 0);
    /// The topmost canvas at or above `component`, active or not; null when there is none.
    static Canvas* RootOf(const Component& component);

    /// The picture in canvas units, with the origin in its centre.
    static Rect ScreenRect();
    /// Screen pixels to a canvas unit.
    static float ScaleFactor();
    static Affine2 WorldToScreen();

    bool IsRoot() const { return RootOf(*this) == this; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value) { _overrideSorting = value; }

private:
    /// Layout groups are arranged after every other late-frame callback.
    int ExecutionOrder() const override { return 1000; }
    void OnAttach() override;
    void OnEnable() override;
    void OnLateFrame() override;
    void OnDisable() override;

    int _sortingOrder = 0;
    bool _overrideSorting = false;
};

} // namespace tendrio
