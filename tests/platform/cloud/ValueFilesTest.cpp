#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/Files.h"
#include "platform/base/Notices.h"
#include "platform/cloud/ValueFiles.h"
#include "tests/main/ExpectedLog.h"

namespace tendrio::cloud {
namespace {

namespace fs = std::filesystem;

struct Damage {
    const char* name;
    void (*inflict)(const fs::path&);
    const char* logged;
};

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
        EXPECT_THAT(Notices::Take(), testing::ElementsAre(testing::Field(&Notice::path, file.string())));
        EXPECT_TRUE(fs::exists(file.string() + ".damaged"));

        StoreValue(file, Map{{"kept", 1}});
        EXPECT_EQ(LoadValue(file), (Map{{"kept", 1}}));
        fs::remove_all(file);
        fs::remove_all(file.string() + ".damaged");
    }
}

} // namespace
} // namespace tendrio::cloud
