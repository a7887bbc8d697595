#include <gmock/gmock.h>

#include "platform/base/Files.h"
#include "tests/play/AppTest.h"

namespace tendrio::app {
namespace {

namespace fs = std::filesystem;

/// A returning player whose account has one bit of its secret changed in one copy.
class ChangedAccountCopy : public AppTest, public testing::WithParamInterface<const char*> {
protected:
    void GivenAReturningPlayerWithOneCopyChanged() {
        const fs::path folder = Cloud().SettingsFor().dataFolder / "cloud/test";
        {
            const auto client = Cloud().NewClient(TestCloud::MainDevice);
            uid = Host().Await(client->Auth().SignInAnonymously()).uid;
        }
        Cloud().Operator().Set("users/" + uid + "/Sample/sample", {{"SessionCount", 7}});
        const fs::path damaged = folder / GetParam();
        std::string account = ReadFile(damaged).value();
        // The secret is in hex, so it still reads as one.
        account[account.find("\"secret\":\"") + 10] ^= 1;
        WriteFileAtomically(damaged, account, FileAccess::OwnerOnly);
    }

    std::string uid;
};

TEST_P(ChangedAccountCopy, StartsOnTheSameAccountWithItsSavesAndNoPopup) {
    GivenAReturningPlayerWithOneCopyChanged();
    LaunchAppOnSample();
    WaitUntilLoaded();
    EXPECT_FALSE(IsShowing("InfoPopup/Message"));
    EXPECT_EQ(The<AuthenticationService>().UserID(), uid);
    EXPECT_EQ(Saved("Sample/sample")["SessionCount"], 8);
}

INSTANTIATE_TEST_SUITE_P(Either, ChangedAccountCopy, testing::Values("account.json", "account.json.spare"),
                         [](const auto& row) { return row.index == 0 ? "Main" : "Spare"; });

} // namespace
} // namespace tendrio::app
