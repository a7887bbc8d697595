/*
 * Checks that a GuardedFile refuses to write while it cannot vouch for what is on disk, after a
 * failed read or with damaged bytes that could not be set aside. Read comes first and sets the
 * standing; Write looks at the file again before it gives up, so it succeeds without another Read
 * once the file is whole or gone.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/GuardedFile.h"
#include "tests/main/FileTrouble.h"

namespace tendrio {
namespace {

namespace fs = std::filesystem;
using State = GuardedFile::State;

class GuardedFileTest : public testing::Test {
protected:
    GuardedFile Guard() {
        // The test's idea of damage: the guard takes any content but "noise" for whole.
        return GuardedFile(file, [](std::string_view bytes) { return bytes != "noise"; });
    }

    TemporaryFolder folder;
    fs::path file = folder.Path() / "saves.json";
};

TEST_F(GuardedFileTest, AFileThatFailedToReadIsWrittenOnlyOnceItReadsAgain) {
    WriteFileAtomically(file, "old");
    GuardedFile guard = Guard();
    {
        const FailingReads failing(file);
        EXPECT_FALSE(guard.Read().bytes);
        EXPECT_EQ(guard.Standing(), State::Unread);
        EXPECT_FALSE(guard.Write("new"));
        // FailingReads puts a link in the file's place; an atomic write would have replaced it
        // with a plain file.
        EXPECT_TRUE(fs::is_symlink(file)) << "written over";
    }
    EXPECT_TRUE(guard.Write("new"));
    EXPECT_EQ(ReadFile(file), "new");
    EXPECT_EQ(guard.Standing(), State::Read);
}

TEST_F(GuardedFileTest, ADamagedFileThatCannotBeMovedIsWrittenOnlyOnceItIsWholeOrGone) {
    // Takes every name from .damaged to .damaged-1000, so that SetAsideDamaged finds none free.
    for (int number = 1; number <= 1000; ++number)
        std::ofstream(file.string() + ".damaged" + (number > 1 ? "-" + std::to_string(number) : ""));
    for (const bool heals : {true, false}) {
        WriteFileAtomically(file, "noise");
        GuardedFile guard = Guard();
        EXPECT_EQ(guard.Read().bytes, "noise");
        EXPECT_FALSE(guard.SetAsideDamaged());
        EXPECT_FALSE(guard.Write("new"));
        EXPECT_EQ(ReadFile(file), "noise");

        if (heals) {
            WriteFileAtomically(file, "whole");
        } else {
            fs::remove(file);
        }
        EXPECT_TRUE(guard.Write("new"));
        EXPECT_EQ(ReadFile(file), "new");
    }

    fs::remove(file.string() + ".damaged-3");
    WriteFileAtomically(file, "noise");
    GuardedFile guard = Guard();
    guard.Read();
    EXPECT_EQ(guard.SetAsideDamaged(), fs::path(file.string() + ".damaged-3"));
    EXPECT_EQ(guard.Standing(), State::SetAside);
    EXPECT_TRUE(guard.Write("new"));
}

} // namespace
} // namespace tendrio
