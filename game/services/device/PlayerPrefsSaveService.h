/*
 * Maps the typed save interface onto integer and float records of the shared preferences. The
 * getters and setters go through the static helpers: Read and Write for numbers and flags,
 * ReadVolume and WriteVolume for levels, which are held between 0 and 1. A record that was never
 * written comes out as the fallback its getter passes, 0 unless it names another. Migrate carries
 * records of older layouts over, so it belongs before the bests and the tutorial flag are relied
 * on.
 */
#pragma once

#include <algorithm>
#include <string_view>

#include "game/core/content/AudioMix.h"
#include "game/core/services/ISaveService.h"
#include "game/core/services/SaveKeys.h"

namespace tendrio::game {

/// The save, in the device's preferences. It holds nothing itself, so all instances see the same data. Every write goes
/// to disk at once, except a volume's, which a slider sets many times a second and which waits for the next. It tells
/// the preferences the nature of each record, so that a run that could not read the newest file adds to it what the
/// run changed, and no more.
class PlayerPrefsSaveService : public ISaveService {
public:
    // Hands the table of record natures to the preferences. A new key that counts up or keeps a
    // best needs a row there, or it is taken for a setting of which the last set wins.
    PlayerPrefsSaveService();

    // A stored negative value reads as 0, like a mode without a record.
    int GetBest(GameMode mode) const override;
    // Passes the value on as given, without comparing it with the present best.
    void SetBest(GameMode mode, int value) override;
    // Only a stored 1 means the time trial; anything else, a missing record included, gives the
    // endless mode.
    GameMode LastMode() const override;
    void SetLastMode(GameMode value) override;

    int LifetimeRuns() const override { return Read(SaveKeys::SAVE_LIFETIME_RUNS); }
    void SetLifetimeRuns(int value) override { Write(SaveKeys::SAVE_LIFETIME_RUNS, value); }
    int CompletedRuns() const override { return Read(SaveKeys::SAVE_COMPLETED_RUNS); }
    // A negative count is stored as 0, here and for the two race counts, while the lifetime runs
    // and total stars are written as given.
    void SetCompletedRuns(int value) override { Write(SaveKeys::SAVE_COMPLETED_RUNS, std::max(value, 0)); }
    int ChallengerRaceWins() const override { return Read(SaveKeys::SAVE_RACE_WINS); }
    void SetChallengerRaceWins(int value) override { Write(SaveKeys::SAVE_RACE_WINS, std::max(value, 0)); }
    int ChallengerRaceFinishes() const override { return Read(SaveKeys::SAVE_RACE_FINISHES); }
    void SetChallengerRaceFinishes(int value) override { Write(SaveKeys::SAVE_RACE_FINISHES, std::max(value, 0)); }
    int TotalStars() const override { return Read(SaveKeys::SAVE_TOTAL_STARS); }
    void SetTotalStars(int value) override { Write(SaveKeys::SAVE_TOTAL_STARS, value); }

    int WeeklyWeekIndex() const override { return Read(SaveKeys::SAVE_WEEK_INDEX, NoWeek); }
    // This call writes the index alone. The weekly best and stars, whose rows in the nature table
    // name this key, are set by calls of their own.
    void SetWeeklyWeekIndex(int value) override { Write(SaveKeys::SAVE_WEEK_INDEX, value); }
    int WeeklyBest() const override { return Read(SaveKeys::SAVE_WEEKLY_BEST); }
    void SetWeeklyBest(int value) override { Write(SaveKeys::SAVE_WEEKLY_BEST, value); }
    int WeeklyStars() const override { return Read(SaveKeys::SAVE_WEEKLY_STARS); }
    void SetWeeklyStars(int value) override { Write(SaveKeys::SAVE_WEEKLY_STARS, value); }
    int GhostWeekIndex() const override { return Read(SaveKeys::SAVE_GHOST_WEEK); }
    void SetGhostWeekIndex(int value) override { Write(SaveKeys::SAVE_GHOST_WEEK, value); }

    bool IntroSeen() const override { return Read(SaveKeys::SAVE_INTRO_SEEN) != 0; }
    void SetIntroSeen(bool value) override { Write(SaveKeys::SAVE_INTRO_SEEN, value); }
    bool TutorialDone() const override { return Read(SaveKeys::SAVE_TUTORIAL_DONE) != 0; }
    void SetTutorialDone(bool value) override { Write(SaveKeys::SAVE_TUTORIAL_DONE, value); }
    bool PvpUnlocked() const override { return Read(SaveKeys::SAVE_PVP_UNLOCKED) != 0; }
    void SetPvpUnlocked(bool value) override { Write(SaveKeys::SAVE_PVP_UNLOCKED, value); }

    // The fallback is true, so haptics are on until the player turns them off; the other flags
    // start as false.
    bool HapticsEnabled() const override { return Read(SaveKeys::SAVE_HAPTICS, true) != 0; }
    void SetHapticsEnabled(bool value) override { Write(SaveKeys::SAVE_HAPTICS, value); }
    // Clamped on reading as well as on writing, so a stored 1.4 still comes out as 1.
    float SfxVolume() const override { return ReadVolume(SaveKeys::SAVE_SFX_VOLUME, AudioDefaults::Sfx); }
    void SetSfxVolume(float value) override { WriteVolume(SaveKeys::SAVE_SFX_VOLUME, value); }
    float MusicVolume() const override { return ReadVolume(SaveKeys::SAVE_MUSIC_VOLUME, AudioDefaults::Music); }
    void SetMusicVolume(float value) override { WriteVolume(SaveKeys::SAVE_MUSIC_VOLUME, value); }
    bool SfxMuted() const override { return Read(SaveKeys::SAVE_SFX_MUTED) != 0; }
    void SetSfxMuted(bool value) override { Write(SaveKeys::SAVE_SFX_MUTED, value); }
    bool MusicMuted() const override { return Read(SaveKeys::SAVE_MUSIC_MUTED) != 0; }
    void SetMusicMuted(bool value) override { Write(SaveKeys::SAVE_MUSIC_MUTED, value); }

    int RateUsShowCount() const override { return Read(SaveKeys::SAVE_RATE_US_SHOW_COUNT); }
    void SetRateUsShowCount(int value) override { Write(SaveKeys::SAVE_RATE_US_SHOW_COUNT, value); }
    int RateUsNextEligibleRun() const override {
        return Read(SaveKeys::SAVE_RATE_US_NEXT_ELIGIBLE_RUN, FirstRateUsRun);
    }
    void SetRateUsNextEligibleRun(int value) override { Write(SaveKeys::SAVE_RATE_US_NEXT_ELIGIBLE_RUN, value); }
    bool HasRated() const override { return Read(SaveKeys::SAVE_HAS_RATED) != 0; }
    void SetHasRated(bool value) override { Write(SaveKeys::SAVE_HAS_RATED, value); }

    // Blue needs no record. Every other colour has a key ending in its enum number, so renumbering
    // the enum would move the unlocks to other skins.
    bool IsSkinUnlocked(TendrioColor color) const override;
    void UnlockSkin(TendrioColor color) override;
    TendrioColor SelectedSkin() const override;
    void SetSelectedSkin(TendrioColor value) override;

    // May run at each launch: a step is skipped once its own mark is set. The steps only set
    // values, and one Save at the end writes them together.
    void Migrate() override;

private:
    static constexpr int NoWeek = -1;
    static constexpr int FirstRateUsRun = 5;

    static int Read(std::string_view key, int fallback = 0);
    static void Write(std::string_view key, int value);
    static float ReadVolume(std::string_view key, float fallback);
    static void WriteVolume(std::string_view key, float value);

    // Copies only a legacy best above 0, and only where the time trial has no record yet: a legacy
    // 40 is taken over by an empty slot, but does not replace a stored 25.
    void MigrateLegacyBest();
    // The mark is set for new players too, so that the runs they play later do not count as play
    // from before the tutorial.
    void MigrateTutorialFlag();
};

} // namespace tendrio::game
