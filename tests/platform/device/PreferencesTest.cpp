#include <cmath>

#include <gtest/gtest.h>

#include "platform/base/Files.h"
#include "platform/device/Preferences.h"
#include "tests/main/ExpectedLog.h"
#include "tests/main/FileTrouble.h"

namespace tendrio {
namespace {

class PreferencesTest : public testing::Test {
protected:
    void SaveScores(std::initializer_list<int> scores) {
        for (const int score : scores) Preferences(file).SetInt("score", score);
    }

    TemporaryFolder folder;
    std::filesystem::path file = folder.Path() / "preferences.json";
};

TEST_F(PreferencesTest, ValuesComeBackWithTheirTypes) {
    {
        Preferences prefs(file);
        prefs.SetInt("zero", 0);
        prefs.SetFloat("whole", 1);
        prefs.SetFloat("volume", 0.8f);
        prefs.SetFloat("volume", NAN);
        prefs.SetString("name", "Zoë \"\n");
        prefs.SetString("broken", "\xff");
    }
    const Preferences prefs(file);
    EXPECT_EQ(prefs.GetInt("zero", 7), 0);
    EXPECT_EQ(prefs.GetFloat("whole"), 1);
    EXPECT_EQ(prefs.GetInt("whole", 7), 7);
    EXPECT_EQ(prefs.GetFloat("volume"), 0.8f);
    EXPECT_EQ(prefs.GetString("name"), "Zoë \"\n");
    EXPECT_FALSE(prefs.HasKey("other"));
}

TEST_F(PreferencesTest, ADamagedFileIsSetAsideBesideEarlierOnesAndCostsOneSave) {
    ExpectLog("Setting a damaged file aside");
    const std::pair<const char*, const char*> damages[] = {
        {"", ".damaged"},
        {R"({"score": 2)", ".damaged-2"},
        {"[2]", ".damaged-3"},
        {R"({"extra": 1, "score": null})", ".damaged-4"},
    };
    for (const auto& [damage, aside] : damages) {
        SaveScores({1, 2});
        WriteFileAtomically(file, damage);

        const Preferences prefs(file);
        EXPECT_EQ(prefs.GetInt("score"), 1) << damage;
        EXPECT_FALSE(prefs.HasKey("extra"));
    }
    for (const auto& [damage, aside] : damages) EXPECT_EQ(ReadFile(file.string() + aside), damage);
}

TEST_F(PreferencesTest, AFileThatCannotBeReadForNowIsNotWrittenOverAndIsTakenInOnceItReads) {
    SaveScores({1, 2});
    Preferences(file).SetInt("stars", 40);
    ExpectLog("read again before it is written");
    FailingReads failing(file);
    Preferences prefs(file);
    EXPECT_FALSE(prefs.HasKey("stars"));
    prefs.SetInt("score", 3);
    prefs.Save();
    EXPECT_TRUE(std::filesystem::is_symlink(file)) << "written over";
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".damaged"));

    failing.Heal();
    prefs.Save();
    const Preferences reread(file);
    EXPECT_EQ(reread.GetInt("stars"), 40);
    EXPECT_EQ(reread.GetInt("score"), 3);
}

TEST_F(PreferencesTest, AFailedSaveKeepsTheLastOneAndIsTriedAgain) {
    SaveScores({1, 2});
    Preferences prefs(file);
    prefs.SetInt("score", 3);

    ExpectLog("Cannot write");
    const std::filesystem::path obstacle = file.string() + ".new";
    std::filesystem::create_directory(obstacle);
    prefs.Save();
    prefs.Save();
    EXPECT_EQ(Preferences(file).GetInt("score"), 2);

    std::filesystem::remove(obstacle);
    prefs.Save();
    EXPECT_EQ(Preferences(file).GetInt("score"), 3);
}

} // namespace
} // namespace tendrio
