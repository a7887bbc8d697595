
#include <gtest/gtest.h>

#include "platform/base/Notices.h"
#include "tests/play/GameTest.h"

namespace tendrio::game {
namespace {

using Notices = GameTest;

TEST_F(Notices, WithoutTheAppEachIsShownOnceInTurnAndThePlayGoesOn) {
    LaunchToMenu();
    // As a damaged file found once the game runs would.
    const Notice first{NoticeKind::FileSetAside, "/data/cache.json", "/data/cache.json.damaged"};
    tendrio::Notices::Post(first);
    tendrio::Notices::Post({NoticeKind::DatabaseReadOnly, "/data/server.sqlite"});
    tendrio::Notices::Post(first);
    WaitUntilShowing("Notice/Card/Message");
    EXPECT_EQ(TextOf("Notice/Card/Message"),
              "The game could not read /data/cache.json and has set it aside as "
              "/data/cache.json.damaged. It goes on without it.");
    TapWhenReady("Notice/Card/AcceptButton");
    EXPECT_THAT(TextOf("Notice/Card/Message"), testing::StartsWith("The game may not write to /data/server.sqlite,"));
    TapWhenReady("Notice/Card/AcceptButton");
    Host().Step(3);
    EXPECT_FALSE(IsShowing("Notice/Card/Message"));
    TapWhenReady("MenuPanel/SettingsButton");
    WaitUntilShowing("SettingsPanel/CloseButton");
}

} // namespace
} // namespace tendrio::game
