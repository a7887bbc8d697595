#include <cmath>

#include <gtest/gtest.h>

#include "platform/base/Files.h"
#include "platform/device/Preferences.h"
#include "tests/main/ExpectedLog.h"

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

TEST_F(PreferencesTest, ADamagedFileIsSetAsideAndCostsOneSave) {
    ExpectLog("Setting a damaged file aside");
    for (const char* damage : {"", R"({"score": 2)", "[2]", R"({"extra": 1, "score": null})"}) {
        SaveScores({1, 2});
        WriteFileAtomically(file, damage);

        const Preferences prefs(file);
        EXPECT_EQ(prefs.GetInt("score"), 1) << damage;
        EXPECT_FALSE(prefs.HasKey("extra"));
        EXPECT_EQ(ReadFile(file.string() + ".damaged"), damage);
    }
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
