/*
 * Checks that a player whose account is stored in two copies still starts on the same account and
 * saves when those copies are damaged. Each test first signs in with a throwaway client and seeds
 * a session count, then edits the stored copies in place, and only then launches the app. The
 * suite runs once per copy, so either one may be the damaged one.
 */
#include <gmock/gmock.h>

#include "platform/base/Files.h"
#include "tests/play/AppTest.h"

namespace tendrio::app {
namespace {

namespace fs = std::filesystem;

/// The secret is in hex, so it still reads as one.
void FlipBitOfSecret(std::string& account) {
    // The marker is 10 characters long, so the offset lands on the first character of the value,
    // turning a '4' into a '5', say. The key must be present, with no space after the colon.
    account[account.find("\"secret\":\"") + 10] ^= 1;
}

/// Still a user ID, but another.
void ChangeByteOfUid(std::string& account) {
    char& digit = account[account.find("\"uid\":\"") + 7];
    // Both branches pick a character other than the current one, so the ID changes whatever it
    // began with.
    digit = digit == '0' ? '1' : '0';
}

/// A returning player whose account has one bit of its secret changed in one copy.
class ChangedAccountCopy : public AppTest, public testing::WithParamInterface<const char*> {
protected:
    void GivenAReturningPlayer() {
        {
            // The inner block destroys this client before anything else touches the account.
            const auto client = Cloud().NewClient(TestCloud::MainDevice);
            uid = Host().Await(client->Auth().SignInAnonymously()).uid;
        }
        // The launch under test counts as one more session, hence the 8 expected later.
        Cloud().Operator().Set("users/" + uid + "/Sample/sample", {{"SessionCount", 7}});
    }

    void Change(const char* copy, void (*change)(std::string&)) {
        const fs::path damaged = Cloud().SettingsFor().dataFolder / "cloud/test" / copy;
        std::string account = ReadFile(damaged).value();
        change(account);
        WriteFileAtomically(damaged, account, FileAccess::OwnerOnly);
    }

    void GivenAReturningPlayerWithOneCopyChanged() {
        GivenAReturningPlayer();
        Change(GetParam(), FlipBitOfSecret);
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

TEST_P(ChangedAccountCopy, WhoseOtherCopyHasItsIdChangedStartsOnTheSameAccountWithItsSaves) {
    GivenAReturningPlayer();
    Change(GetParam(), FlipBitOfSecret);
    // Now neither copy is intact: one has the wrong secret, the other the wrong ID. Comparing with
    // a string_view compares the text, not the pointers.
    Change(GetParam() == std::string_view("account.json") ? "account.json.spare" : "account.json", ChangeByteOfUid);
    LaunchAppOnSample();
    WaitUntilLoaded();
    EXPECT_FALSE(IsShowing("InfoPopup/Message"));
    EXPECT_EQ(The<AuthenticationService>().UserID(), uid);
    EXPECT_EQ(Saved("Sample/sample")["SessionCount"], 8);
}

// The names go by position, so "account.json" must stay first to be called Main.
INSTANTIATE_TEST_SUITE_P(Either, ChangedAccountCopy, testing::Values("account.json", "account.json.spare"),
                         [](const auto& row) { return row.index == 0 ? "Main" : "Spare"; });

} // namespace
} // namespace tendrio::app
