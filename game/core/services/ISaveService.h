#pragma once

#include "game/core/content/TendrioColor.h"
#include "game/core/sim/GameMode.h"

namespace tendrio::game {

/// The player's progress and settings on this device. Every write takes effect at once.
class ISaveService {
public:
    virtual ~ISaveService() = default;

    /// Never negative; 0 when the mode has not been played.
    virtual int GetBest(GameMode mode) const = 0;
    /// Stores the value as it is: the caller decides what is a new best.
    virtual void SetBest(GameMode mode, int value) = 0;

    /// The mode last started from the menu.
    virtual GameMode LastMode() const = 0;
    virtual void SetLastMode(GameMode value) = 0;
    /// Runs ever started.
    virtual int LifetimeRuns() const = 0;
    virtual void SetLifetimeRuns(int value) = 0;
    /// Runs that count towards the profile prompt.
    virtual int CompletedRuns() const = 0;
    virtual void SetCompletedRuns(int value) = 0;
    virtual int ChallengerRaceWins() const = 0;
    virtual void SetChallengerRaceWins(int value) = 0;
    virtual int ChallengerRaceFinishes() const = 0;
    virtual void SetChallengerRaceFinishes(int value) = 0;
    /// Stars ever collected, spent or not.
    virtual int TotalStars() const = 0;
    virtual void SetTotalStars(int value) = 0;

    /// The FenkWeek that the weekly best and stars belong to; -1 for none.
    virtual int WeeklyWeekIndex() const = 0;
    virtual void SetWeeklyWeekIndex(int value) = 0;
    virtual int WeeklyBest() const = 0;
    virtual void SetWeeklyBest(int value) = 0;
    virtual int WeeklyStars() const = 0;
    virtual void SetWeeklyStars(int value) = 0;
    /// The week of the last weekly ghost published.
    virtual int GhostWeekIndex() const = 0;
    virtual void SetGhostWeekIndex(int value) = 0;

    virtual bool IntroSeen() const = 0;
    virtual void SetIntroSeen(bool value) = 0;
    virtual bool TutorialDone() const = 0;
    virtual void SetTutorialDone(bool value) = 0;
    virtual bool PvpUnlocked() const = 0;
    virtual void SetPvpUnlocked(bool value) = 0;

    virtual bool HapticsEnabled() const = 0;
    virtual void SetHapticsEnabled(bool value) = 0;
    /// Volumes are kept within 0..1.
    virtual float SfxVolume() const = 0;
    virtual void SetSfxVolume(float value) = 0;
    virtual float MusicVolume() const = 0;
    virtual void SetMusicVolume(float value) = 0;
    virtual bool SfxMuted() const = 0;
    virtual void SetSfxMuted(bool value) = 0;
    virtual bool MusicMuted() const = 0;
    virtual void SetMusicMuted(bool value) = 0;

    virtual int RateUsShowCount() const = 0;
    virtual void SetRateUsShowCount(int value) = 0;
    /// The lifetime run count from which the rate-us card may show again.
    virtual int RateUsNextEligibleRun() const = 0;
    virtual void SetRateUsNextEligibleRun(int value) = 0;
    virtual bool HasRated() const = 0;
    virtual void SetHasRated(bool value) = 0;

    /// Blue always is.
    virtual bool IsSkinUnlocked(TendrioColor color) const = 0;
    virtual void UnlockSkin(TendrioColor color) = 0;
    virtual TendrioColor SelectedSkin() const = 0;
    virtual void SetSelectedSkin(TendrioColor value) = 0;

    /// Brings older stored data forward. Call it at start-up before reading; a second call changes nothing.
    virtual void Migrate() = 0;
};

} // namespace tendrio::game
