#include <gtest/gtest.h>

#include "platform/input/Input.h"

namespace tendrio {
namespace {

TEST(Input, TapsThatArriveWithinOneFrameAreEachSeenHeldWhereTheyHappened) {
    const Vector2 places[] = {{10, 20}, {300, 40}};
    for (const Vector2 place : places) {
        Input::Feed(PointerPressed{place, PointerDevice::Touch});
        Input::Feed(PointerMoved{place + Vector2{1, 1}, PointerDevice::Touch});
        Input::Feed(PointerReleased{place, PointerDevice::Touch});
    }
    for (const Vector2 place : places) {
        Input::BeginFrame();
        EXPECT_TRUE(Input::Pointer().held && Input::Pointer().pressed);
        EXPECT_EQ(Input::Pointer().position, place);
        Input::BeginFrame();
        EXPECT_TRUE(Input::Pointer().released && Input::Pointer().present && !Input::Pointer().held);
    }
    Input::BeginFrame();
    EXPECT_FALSE(Input::Pointer().present) << "a lifted finger does not hover";
}

TEST(Input, AQuickKeyIsHeldForAFrameAndRepeatsOnlyEdit) {
    Input::Feed(KeyPressed{Key::Space});
    Input::Feed(TextTyped{" "});
    Input::Feed(KeyReleased{Key::Space});
    Input::Feed(KeyPressed{Key::Backspace});
    Input::BeginFrame();
    EXPECT_TRUE(Input::IsHeld(Key::Space) && Input::WasPressed(Key::Space));
    EXPECT_EQ(Input::Keystrokes().size(), 2u);

    Input::BeginFrame();
    EXPECT_FALSE(Input::IsHeld(Key::Space));
    EXPECT_TRUE(Input::WasPressed(Key::Backspace));

    Input::Feed(KeyPressed{Key::Backspace});
    Input::BeginFrame();
    EXPECT_FALSE(Input::WasPressed(Key::Backspace));
    EXPECT_EQ(Input::Keystrokes().size(), 1u);
}

TEST(Input, LosingTheFocusLetsGoOfEverything) {
    Input::Feed(PointerPressed{{5, 5}});
    Input::Feed(KeyPressed{Key::DownArrow});
    Input::BeginFrame();
    Input::Feed(InputInterrupted{});
    Input::BeginFrame();
    EXPECT_TRUE(Input::Pointer().released && Input::Pointer().interrupted);
    EXPECT_FALSE(Input::Pointer().held || Input::IsHeld(Key::DownArrow));
}

} // namespace
} // namespace tendrio
