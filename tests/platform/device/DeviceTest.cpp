/*
 * Opens the device on temporary data folders and checks what is kept between runs, who may hold a
 * folder, and what the player is told when nothing can be saved there. A `DataFolder` holds its
 * folder for as long as it lives, and a `HeadlessHost` bounds one run of the game, so the inner
 * blocks decide when a hold or a run ends. The last tests cover which addresses may be opened and
 * how a URL is split.
 */
#include <gmock/gmock.h>

#include "platform/base/Files.h"
#include "platform/base/Notices.h"
#include "platform/device/DataFolder.h"
#include "platform/device/Device.h"
#include "platform/device/Url.h"
#include "platform/host/HeadlessHost.h"
#include "tests/main/ExpectedLog.h"
#include "tests/main/FileTrouble.h"

namespace tendrio {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Device, KeepsItsIdAndSavesOnPauseAndQuit) {
    const TemporaryFolder folder;
    // Neither `new` nor `data` exists yet; opening has to make both.
    const DeviceOptions options{.dataFolder = folder.Path() / "new/data"};
    std::string id;
    {
        Device::Open(options);
        HeadlessHost host;
        id = Device::Id();
        Device::Prefs().SetInt("level", 1);
        host.SetPaused(true);
        // A second `Preferences` reads the file on disk, which shows that the pause has written it
        // and not only changed memory.
        EXPECT_EQ(Preferences(Device::DataPath("preferences.json")).GetInt("level"), 1);
        // Set after the pause and not saved here, so only the end of the host can bring 2 to the
        // next run.
        Device::Prefs().SetInt("level", 2);
    }
    {
        Device::Open(options);
        const HeadlessHost host;
        EXPECT_EQ(Device::Id(), id);
        EXPECT_EQ(Device::Prefs().GetInt("level"), 2);
    }
    EXPECT_NE(Device::Id(), id);
}

TEST(Device, RefusesAFolderThatIsInUseOrCannotBeMade) {
    const TemporaryFolder folder;
    const DataFolder otherCopy(folder.Path());
    EXPECT_THAT([&] { Device::Open({.dataFolder = folder.Path()}); },
                ThrowsMessage<DataFolderError>(HasSubstr("Another copy of the game")));
    // `lock` is a file inside the folder, so no folder can be made beneath it.
    EXPECT_THAT([&] { Device::Open({.dataFolder = folder.Path() / "lock/data"}); },
                ThrowsMessage<DataFolderError>(HasSubstr("Cannot use the data folder")));
}

TEST(Device, NamesAnotherCopyOnlyWhenOneHoldsTheLock) {
    const TemporaryFolder folder;
    {
        // Leaves the lock file behind with nobody holding it. The refusal below can then come only
        // from the lack of descriptors.
        const DataFolder earlier(folder.Path());
    }
    // The sanitizers' checks need descriptors, so the refusal is looked at once they are free.
    std::exception_ptr refusal;
    {
        const UsedUpDescriptors exhausted;
        try {
            const DataFolder locked(folder.Path());
        } catch (...) {
            refusal = std::current_exception();
        }
    }
    // Throws the same stored exception for each matcher. The assertion after it must come before
    // the first use, because rethrowing a null pointer is undefined.
    const auto rethrow = [&] { std::rethrow_exception(refusal); };
    ASSERT_TRUE(refusal);
    EXPECT_THAT(rethrow, ThrowsMessage<DataFolderError>(HasSubstr("Cannot open " + (folder.Path() / "lock").string())));
    // `EMFILE` means that the process has too many files open; the message must give this cause.
    EXPECT_THAT(rethrow, ThrowsMessage<DataFolderError>(HasSubstr(std::generic_category().message(EMFILE))));
    EXPECT_THAT(rethrow, ThrowsMessage<DataFolderError>(testing::Not(HasSubstr("Another copy"))));
    EXPECT_NO_THROW(DataFolder{folder.Path()}) << "once descriptors are free again";
}

TEST(Device, SaysThatNothingIsKeptInAFolderThatItMayNotWrite) {
    const TemporaryFolder folder;
    {
        const DataFolder made(folder.Path());
    }
    // Another user may read the folder, and write only the lock.
    using enum std::filesystem::perms;
    std::filesystem::permissions(folder.Path(), owner_all | others_read | others_exec);
    // Giving a file to another user needs root's rights. Without this step the rest would test a
    // different case, so a failure ends the test.
    ASSERT_EQ(::chown((folder.Path() / "lock").c_str(), AsAnotherUser::Uid, AsAnotherUser::Gid), 0);
    Notices::Take();
    ExpectLog("lost once the game stops");
    // Named with a trailing slash, it is the same folder, said in the same words as the built-in server says it.
    for (const std::filesystem::path& named : {folder.Path(), folder.Path() / ""}) {
        {
            // Declared before the folder and so destroyed after it: the lock is let go while the
            // process still acts as the other user.
            const AsAnotherUser player;
            const DataFolder readOnly(named);
            EXPECT_EQ(readOnly.Path(), folder.Path());
        }
        EXPECT_THAT(Notices::Take(), testing::ElementsAre(Notice{NoticeKind::SavesNotKept, folder.Path().string()}))
            << named;
    }

    const DataFolder owners(folder.Path());
    EXPECT_THAT(Notices::Take(), testing::IsEmpty()) << "its owner may write it";
}

TEST(Device, PlaysInAFolderThatItMayNotWriteAndThatWasNeverPlayedIn) {
    const TemporaryFolder folder;
    using enum std::filesystem::perms;
    std::filesystem::permissions(folder.Path(), owner_all | others_read | others_exec);
    Notices::Take();
    ExpectLog("lost once the game stops");
    // The second pass shows that the first hold ended with its object, though no lock file was
    // there to show it.
    for (int twice = 0; twice < 2; ++twice) {
        {
            const AsAnotherUser player;
            const DataFolder readOnly(folder.Path());
            // The other user cannot create the lock file, yet a second holder must still be
            // refused.
            EXPECT_THAT([&] { DataFolder{folder.Path()}; },
                        ThrowsMessage<DataFolderError>(HasSubstr("Another copy of the game")));
        }
        EXPECT_THAT(Notices::Take(), testing::ElementsAre(Notice{NoticeKind::SavesNotKept, folder.Path().string()}));
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "lock"));
}

TEST(Device, OpensOnlyWebAddresses) {
    std::vector<std::string> opened;
    Device::UrlOpened().Subscribe([&](std::string_view url) { opened.emplace_back(url); });
    // Apart from those without a web scheme, these fail on a missing host, a space, a line break,
    // a user name before the host, and a port above 65535.
    for (const char* url : {"", "file:///etc/passwd", "--help", "https://", "https://a.example/x y",
                            "https://a.example\r\nX: 1", "https://bank@a.example", "http://a.example:99999"}) {
        EXPECT_FALSE(Device::OpenUrl(url)) << url;
    }
    EXPECT_TRUE(Device::OpenUrl("https://a.example/store?id=1"));
    // Refused addresses must not be announced either.
    EXPECT_THAT(opened, testing::ElementsAre("https://a.example/store?id=1"));
}

TEST(Url, SplitsHostPortAndTarget) {
    const auto parts = [](std::string_view text) {
        const Url url = Url::Parse(text).value();
        return std::tuple(url.secure, url.host, url.port, url.target);
    };
    EXPECT_EQ(parts("HTTPS://a.example"), std::tuple(true, "a.example", 443, "/"));
    // The brackets go from the host, the part after `#` is dropped, and a query without a path
    // gets `/` before it.
    EXPECT_EQ(parts("http://[::1]:8080?q=1#top"), std::tuple(false, "::1", 8080, "/?q=1"));
    // A colon after the path has begun is not a port, so plain HTTP's 80 stays.
    EXPECT_EQ(parts("http://[::1]/a:b"), std::tuple(false, "::1", 80, "/a:b"));
    EXPECT_FALSE(Url::Parse("http#://a.example"));
}

} // namespace
} // namespace tendrio
