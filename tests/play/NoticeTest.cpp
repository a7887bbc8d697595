
#include <gtest/gtest.h>

#include "platform/base/Notices.h"
#include "tests/play/GameTest.h"

namespace tendrio::game {
namespace {

using Notices = GameTest;

TEST_F(Notices, WithoutTheAppEachIsShownOnceInTurnAndThePlayGoesOn) {
    LaunchToMenu();
    // As a damaged file found once the game runs would.
    tendrio::Notices::Post("first");
    tendrio::Notices::Post("second");
    tendrio::Notices::Post("first");
    WaitUntilShowing("Notice/Card/Message");
    EXPECT_EQ(TextOf("Notice/Card/Message"), "first");
    TapWhenReady("Notice/Card/AcceptButton");
    EXPECT_EQ(TextOf("Notice/Card/Message"), "second");
    TapWhenReady("Notice/Card/AcceptButton");
    Host().Step(3);
    EXPECT_FALSE(IsShowing("Notice/Card/Message"));
    TapWhenReady("MenuPanel/SettingsButton");
    WaitUntilShowing("SettingsPanel/CloseButton");
}

} // namespace
} // namespace tendrio::game
