/*
 * Feeds raw input events into a headless host and checks what each frame sees of them. Feed puts
 * events in a queue and Step runs a frame, which may take just part of that queue. A press and its
 * release are spread over two frames, so game code that looks once per frame misses neither.
 */
#include <gtest/gtest.h>

#include "platform/host/HeadlessHost.h"
#include "platform/input/Input.h"

namespace tendrio {
namespace {

struct InputTest : testing::Test {
    HeadlessHost host;
};

TEST_F(InputTest, TapsThatArriveWithinOneFrameAreEachSeenHeldWhereTheyHappened) {
    const Vector2 places[] = {{10, 20}, {300, 40}};
    for (const Vector2 place : places) {
        Input::Feed(PointerPressed{place, PointerDevice::Touch});
        // The move must not shift the press: the first frame has to report (10, 20), not (11, 21).
        Input::Feed(PointerMoved{place + Vector2{1, 1}, PointerDevice::Touch});
        Input::Feed(PointerReleased{place, PointerDevice::Touch});
    }
    for (const Vector2 place : places) {
        host.Step();
        EXPECT_TRUE(Input::Pointer().held && Input::Pointer().pressed);
        EXPECT_EQ(Input::Pointer().position, place);
        host.Step();
        EXPECT_TRUE(Input::Pointer().released && Input::Pointer().present && !Input::Pointer().held);
    }
    host.Step();
    EXPECT_FALSE(Input::Pointer().present) << "a lifted finger does not hover";
}

TEST_F(InputTest, AQuickKeyIsHeldForAFrameAndRepeatsOnlyEdit) {
    Input::Feed(KeyPressed{Key::Space});
    Input::Feed(TextTyped{" "});
    Input::Feed(KeyReleased{Key::Space});
    Input::Feed(KeyPressed{Key::Backspace});
    host.Step();
    EXPECT_TRUE(Input::IsHeld(Key::Space) && Input::WasPressed(Key::Space));
    // The two keystrokes are Space and its text. The release waits for the next frame, and the
    // Backspace behind it waits as well, which keeps the order of typing.
    EXPECT_EQ(Input::Keystrokes().size(), 2u);

    host.Step();
    EXPECT_FALSE(Input::IsHeld(Key::Space));
    EXPECT_TRUE(Input::WasPressed(Key::Backspace));

    // A second press without a release is a key repeat. It counts as a keystroke, so text editing
    // goes on, but not as a new press.
    Input::Feed(KeyPressed{Key::Backspace});
    host.Step();
    EXPECT_FALSE(Input::WasPressed(Key::Backspace));
    EXPECT_EQ(Input::Keystrokes().size(), 1u);
}

TEST_F(InputTest, LosingTheFocusLetsGoOfEverything) {
    Input::Feed(PointerPressed{{5, 5}});
    Input::Feed(KeyPressed{Key::DownArrow});
    host.Step();
    // No release is fed for the pointer or the key; the interruption alone has to end both, and it
    // marks the pointer so that this does not pass for a tap.
    Input::Feed(InputInterrupted{});
    host.Step();
    EXPECT_TRUE(Input::Pointer().released && Input::Pointer().interrupted);
    EXPECT_FALSE(Input::Pointer().held || Input::IsHeld(Key::DownArrow));
}

} // namespace
} // namespace tendrio
