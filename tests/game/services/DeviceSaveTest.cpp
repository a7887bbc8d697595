/*
 * Checks the saved settings, records and wallet against the device's preferences on disk. Crash
 * copies the data folder as it stands, resets the process and opens the copy, so that later reads
 * show what had been written by then. Some tests write preferences directly, past the services, to
 * plant old or invalid values.
 */
#include <limits>

#include <gtest/gtest.h>

#include "game/services/device/PlayerPrefsSaveService.h"
#include "game/services/device/PlayerPrefsWalletService.h"
#include "platform/base/Files.h"
#include "platform/base/ProcessState.h"
#include "platform/device/Device.h"

namespace tendrio::game {
namespace {

class DeviceSave : public testing::Test {
protected:
    /// Starts again with only what had reached the disk.
    void Crash() {
        // The copy is taken before the reset, so nothing written by the reset gets in. Each folder
        // stays in `_folders` until the test is over, since the device goes on using the latest.
        const auto& survivor = _folders.emplace_back(std::make_unique<TemporaryFolder>());
        std::filesystem::copy(Device::DataPath(), survivor->Path());
        ResetProcessState();
        Device::Open({.dataFolder = survivor->Path()});
    }

    // Runs before the members are destroyed, so the process state is reset while the copied
    // folders still exist.
    void TearDown() override { ResetProcessState(); }

    PlayerPrefsSaveService save;
    PlayerPrefsWalletService wallet;

private:
    std::vector<std::unique_ptr<TemporaryFolder>> _folders;
};

TEST_F(DeviceSave, ANewPlayerHasTheDefaults) {
    save.Migrate();
    EXPECT_FALSE(save.TutorialDone());
    EXPECT_TRUE(save.HapticsEnabled());
    EXPECT_EQ(save.MusicVolume(), 0.8f);
    EXPECT_EQ(save.WeeklyWeekIndex(), -1);
    EXPECT_EQ(save.RateUsNextEligibleRun(), 5);
    for (const TendrioColor color : AllTendrioColors)
        EXPECT_EQ(save.IsSkinUnlocked(color), color == TendrioColor::Blue);
}

TEST_F(DeviceSave, ProgressSurvivesACrash) {
    save.SetSfxVolume(0.25f);
    save.SetBest(GameMode::TimeTrial, 900);
    save.UnlockSkin(TendrioColor::Green);
    save.SetSelectedSkin(TendrioColor::Green);
    Crash();
    wallet.Add(Currency::Gem, 20);
    Crash();

    EXPECT_EQ(save.SfxVolume(), 0.25f);
    EXPECT_EQ(save.GetBest(GameMode::TimeTrial), 900);
    EXPECT_EQ(save.GetBest(GameMode::Endless), 0);
    EXPECT_EQ(Device::Prefs().GetInt("brevanto_skin_unlocked_3"), 1);
    EXPECT_EQ(save.SelectedSkin(), TendrioColor::Green);
    EXPECT_EQ(wallet.Get(Currency::Gem), 20);
    EXPECT_EQ(wallet.Get(Currency::Star), 0);
}

TEST_F(DeviceSave, ValuesOutOfRangeAreTamed) {
    save.SetBest(GameMode::Endless, -7);
    save.SetCompletedRuns(-3);
    save.SetSfxVolume(1.5f);
    // Written past the setters, so the getters must correct these: -0.2 reads as 0, and mode 2 as
    // Endless.
    Device::Prefs().SetFloat(SaveKeys::SAVE_MUSIC_VOLUME, -0.2f);
    Device::Prefs().SetInt(SaveKeys::SAVE_LASTMODE, 2);

    EXPECT_EQ(save.GetBest(GameMode::Endless), 0);
    EXPECT_EQ(save.CompletedRuns(), 0);
    EXPECT_EQ(save.SfxVolume(), 1);
    EXPECT_EQ(save.MusicVolume(), 0);
    EXPECT_EQ(save.LastMode(), GameMode::Endless);
}

TEST_F(DeviceSave, ALegacyBestBecomesTheTimeTrialsAndSkipsTheTutorial) {
    Device::Prefs().SetInt("brevanto_high_score_v1", 1200);
    save.Migrate();
    Crash();
    EXPECT_EQ(save.GetBest(GameMode::TimeTrial), 1200);
    EXPECT_EQ(save.GetBest(GameMode::Endless), 0);
    EXPECT_TRUE(save.TutorialDone());
}

TEST_F(DeviceSave, MigrationOverwritesNothingAndRunsOnce) {
    Device::Prefs().SetInt("brevanto_high_score_v1", 1200);
    // A stored 0 counts as a value, so the old 1200 does not replace it. The run recorded between
    // the two calls leaves the tutorial open, as the migration is already done.
    save.SetBest(GameMode::TimeTrial, 0);
    save.Migrate();
    save.SetLifetimeRuns(1);
    save.Migrate();
    EXPECT_EQ(save.GetBest(GameMode::TimeTrial), 0);
    EXPECT_FALSE(save.TutorialDone());
}

TEST_F(DeviceSave, TheWalletSpendsAllOrNothingAndReportsEachChange) {
    int changes = 0;
    wallet.Changed.Subscribe([&] { ++changes; });
    wallet.Add(Currency::Gem, 20);
    // Adding or spending a negative amount changes and reports nothing, though the spending counts
    // as a success. Spending 21 of 20 is refused whole. That leaves one change, the first Add.
    wallet.Add(Currency::Gem, -5);
    EXPECT_TRUE(wallet.TrySpend(Currency::Gem, -5));
    EXPECT_FALSE(wallet.TrySpend(Currency::Gem, 21));
    EXPECT_EQ(changes, 1);

    EXPECT_TRUE(wallet.TrySpend(Currency::Gem, 20));
    EXPECT_EQ(wallet.Get(Currency::Gem), 0);
    EXPECT_EQ(changes, 2);
}

TEST_F(DeviceSave, TheWalletStaysWithinItsRange) {
    Device::Prefs().SetInt("brevanto_wallet_stars_v1", -9);
    // The stored -9 counts as 0, so the result is 3 and not -6. The next Add would overflow 64
    // bits as a plain sum and must end at the largest int.
    wallet.Add(Currency::Star, 3);
    EXPECT_EQ(wallet.Get(Currency::Star), 3);
    wallet.Add(Currency::Star, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(wallet.Get(Currency::Star), std::numeric_limits<int>::max());
}

} // namespace
} // namespace tendrio::game
