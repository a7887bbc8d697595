#include "platform/async/Time.h"
#include "tests/play/AppTest.h"

namespace tendrio::app {
namespace {

using Startup = AppTest;

TEST_F(Startup, AFreshInstallReachesTheMenu) {
    LaunchAppToMenu();
    EXPECT_FALSE(IsShowing("InfoPopup/Message"));
    EXPECT_LT(Time::Realtime(), 1.5);
}

} // namespace
} // namespace tendrio::app
