/*
 * UI tests get a screen of fixed size, a root canvas and helpers that fill it. AddButton builds on
 * AddPanel, whose image gives taps something to hit, and AddList makes its rows with AddButton, so
 * rows report to `clicks` as well.
 */
#pragma once

#include "platform/graphics/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ScrollRect.h"
#include "tests/support/PlayTest.h"

namespace tendrio {

/// An empty canvas on a screen where a pixel is half a canvas unit.
class UiTest : public PlayTest {
protected:
    // Members are initialised before this body runs, so the canvas in `root` already exists and
    // has to follow the new size.
    UiTest() { Screen::SetSize(540, 960); }

    static RectTransform& AddPanel(RectTransform& parent, std::string name, Vector2 position, Vector2 size,
                                   Color color = {}) {
        RectTransform& panel = parent.AddChild(std::move(name)).Place(anchor::Center, position, size);
        panel.Add<Image>(color);
        return panel;
    }

    /// Its clicks are entered in `clicks` by name.
    Button& AddButton(RectTransform& parent, const std::string& name, Vector2 position = {},
                      Vector2 size = {200, 100}) {
        Button& button = AddPanel(parent, name, position, size).Add<Button>();
        // The name is captured by value, because the argument may be a temporary that is gone by
        // the time of the click.
        button.OnClick.Subscribe([this, name] { clicks.push_back(name); });
        return button;
    }

    /// "List", 400 high, with the buttons "Row0" to "Row19", each 100 high.
    ScrollRect& AddList() {
        ScrollRect& list = ScrollRect::AddTo(root.AddChild("List").Place(anchor::Center, {}, {600, 400}));
        list.Content()->SetSizeDelta({0, 2000});
        for (int i = 0; i < 20; ++i) {
            // Positions grow upwards, so rows go down in steps of -100: Row19 sits at -1900, in
            // the last 100 of the 2000.
            const Vector2 position{0, -100 * static_cast<float>(i)};
            AddButton(*list.Content(), "Row" + std::to_string(i)).Rt().Place(anchor::Top, position, {600, 100});
        }
        return list;
    }

    static Vector2 PixelAt(Vector2 world) { return Canvas::WorldToScreen().Point(world); }

    RectTransform& root = Canvas::Create("Canvas").Rt();
    std::vector<std::string> clicks;
};

MATCHER_P(IsRect, wanted, "") {
    *result_listener << "which is " << arg.x << ", " << arg.y << ", " << arg.width << " x " << arg.height;
    return Distance(arg.Min(), wanted.Min()) < 0.01f && Distance(arg.Max(), wanted.Max()) < 0.01f;
}

} // namespace tendrio
