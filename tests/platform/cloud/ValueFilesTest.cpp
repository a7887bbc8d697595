/*
 * Spoils files on disk in several ways and checks that loading and storing values keep what was in
 * them. A damaged file moves to a free `.damaged` name and its path can be written again; one that
 * cannot be moved or read stays where it is, and `StoreValue` leaves it alone until a later load
 * has dealt with it. The tests look at the returned value, the log and the notices.
 * `Notices::Take` empties a shared list, so they call it before the trouble to drop older entries.
 */
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/Files.h"
#include "platform/base/Notices.h"
#include "platform/cloud/ValueFiles.h"
#include "tests/main/ExpectedLog.h"
#include "tests/main/FileTrouble.h"

namespace tendrio::cloud {
namespace {

namespace fs = std::filesystem;

struct Damage {
    const char* name;
    void (*inflict)(const fs::path&);
    const char* logged;
};

// The first entry can be read but is cut off in the middle of its JSON; the second puts a folder
// where the file should be, so that reading itself fails. Both must end up set aside.
const Damage Damages[] = {
    {"noise", [](const fs::path& file) { std::ofstream(file) << "{\"secret\": "; }, "is damaged"},
    // Root reads any file, but no folder.
    {"a folder", [](const fs::path& file) { fs::create_directory(file); }, "Cannot read"},
};

TEST(ValueFiles, SayOnceWhatCannotBeReadSetItAsideAndGoOnWithout) {
    const TemporaryFolder folder;
    const fs::path file = folder.Path() / "cache.json";
    Notices::Take();
    EXPECT_EQ(LoadValue(file), Value());
    EXPECT_THAT(Notices::Take(), testing::IsEmpty()) << "a missing file is no trouble";

    for (const Damage& damage : Damages) {
        SCOPED_TRACE(damage.name);
        damage.inflict(file);
        ExpectLog(damage.logged);
        EXPECT_EQ(LoadValue(file), Value());
        EXPECT_THAT(Notices::Take(),
                    testing::ElementsAre(Notice{NoticeKind::FileSetAside, file.string(), file.string() + ".damaged"}));
        EXPECT_TRUE(fs::exists(file.string() + ".damaged"));

        StoreValue(file, Map{{"kept", 1}});
        EXPECT_EQ(LoadValue(file), (Map{{"kept", 1}}));
        // Clears both names for the next entry. With `.damaged` still taken, its copy would get a
        // numbered name instead.
        fs::remove_all(file);
        fs::remove_all(file.string() + ".damaged");
    }
}

TEST(ValueFiles, ASecondIncidentLeavesTheFirstsCopy) {
    const TemporaryFolder folder;
    const fs::path file = folder.Path() / "saves/00000001.json";
    // Also makes the `saves` folder, which the plain streams below would not do.
    StoreValue(file, Map{{"n", 0}});
    // An earlier build left a folder under the first name.
    fs::create_directory(file.string() + ".damaged");
    Notices::Take();
    ExpectLog("is damaged");
    // A folder holds `.damaged`, so the first incident goes to `.damaged-2` and the second to
    // `.damaged-3`, each with its own text.
    for (const char* incident : {"[{\"first\"", "[{\"second\""}) {
        std::ofstream(file) << incident;
        EXPECT_EQ(LoadIrreplaceableValue(file).state, LoadedValue::State::SetAside);
    }
    EXPECT_TRUE(fs::is_directory(file.string() + ".damaged"));
    EXPECT_EQ(ReadFile(file.string() + ".damaged-2"), "[{\"first\"");
    EXPECT_EQ(ReadFile(file.string() + ".damaged-3"), "[{\"second\"");
    EXPECT_THAT(Notices::Take(),
                testing::ElementsAre(testing::Field(&Notice::setAsideAs, file.string() + ".damaged-2"),
                                     testing::Field(&Notice::setAsideAs, file.string() + ".damaged-3")));
}

TEST(ValueFiles, ADamagedFileThatCannotBeMovedIsNeverWrittenOver) {
    const TemporaryFolder folder;
    const fs::path file = folder.Path() / "cache.json";
    std::ofstream(file) << "{\"secret\": ";
    // Every name that it could be set aside as is taken.
    for (int number = 1; number <= 1000; ++number) {
        // Number 1 gives `.damaged`, 2 gives `.damaged-2`, and so on up to `.damaged-1000`.
        std::ofstream(file.string() + ".damaged" + (number > 1 ? "-" + std::to_string(number) : ""));
    }
    Notices::Take();
    ExpectLog("cannot be set aside");
    ExpectLog("is not written");
    EXPECT_EQ(LoadValue(file), Value());
    EXPECT_THAT(Notices::Take(), testing::ElementsAre(Notice{NoticeKind::FileUnreadable, file.string()}));
    StoreValue(file, Map{{"kept", 1}});
    EXPECT_EQ(ReadFile(file), "{\"secret\": ");

    // One gap among the thousand names is enough: the next load moves the file there, and after
    // that the path takes writes again.
    fs::remove(file.string() + ".damaged-7");
    EXPECT_EQ(LoadValue(file), Value());
    EXPECT_EQ(ReadFile(file.string() + ".damaged-7"), "{\"secret\": ");
    StoreValue(file, Map{{"kept", 1}});
    EXPECT_EQ(LoadValue(file), (Map{{"kept", 1}}));
}

TEST(ValueFiles, APassingReadErrorMovesNothingAndTheNextLoadReadsTheFileWhole) {
    const TemporaryFolder folder;
    const fs::path file = folder.Path() / "saves/00000001.json";
    StoreValue(file, Map{{"n", 1}});
    Notices::Take();
    ExpectLog("read again at the next use");
    ExpectLog("is not written");
    {
        FailingReads failing(file);
        const LoadedValue irreplaceable = LoadIrreplaceableValue(file);
        EXPECT_EQ(irreplaceable.state, LoadedValue::State::Unreadable);
        // Tells a trouble that may go away from lasting damage; here the file must stay in its
        // place.
        EXPECT_TRUE(irreplaceable.mayPass);
        EXPECT_EQ(LoadValue(file), Value());
        StoreValue(file, Map{{"n", 2}});
        // While reads fail, a link stands at the path. A store that replaced the file would have
        // replaced the link too.
        EXPECT_TRUE(fs::is_symlink(file)) << "written over";
        failing.Heal();
    }
    EXPECT_FALSE(fs::exists(file.string() + ".damaged"));
    EXPECT_THAT(Notices::Take(), testing::IsEmpty());
    const LoadedValue again = LoadIrreplaceableValue(file);
    EXPECT_EQ(again.state, LoadedValue::State::Whole);
    EXPECT_EQ(again.value, (Map{{"n", 1}}));
    // Two loads failed above, one for each function, but the message came once.
    EXPECT_EQ(LogCount("read again at the next use"), 1) << "said at each load";

    // A new trouble, once it had read again, is said again.
    const FailingReads failing(file);
    // The whole load above ended the first trouble. These three failures are therefore a new one
    // and add one message, which makes two.
    for (int load = 0; load < 3; ++load) LoadIrreplaceableValue(file);
    EXPECT_EQ(LogCount("read again at the next use"), 2);
}

} // namespace
} // namespace tendrio::cloud
