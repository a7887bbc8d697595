#include "game/services/device/PlayerPrefsSaveService.h"

#include <string>

#include "game/core/services/AccountLedger.h"
#include "platform/base/Math.h"
#include "platform/device/Device.h"

namespace tendrio::game {
namespace {

using namespace SaveKeys;

const char* KeyFor(GameMode mode) {
    return mode == GameMode::TimeTrial ? SAVE_TIMETRIAL : SAVE_ENDLESS;
}

std::string KeyFor(TendrioColor color) {
    return SAVE_SKIN_UNLOCKED_PREFIX + std::to_string(static_cast<int>(color));
}

using Nature = Preferences::Nature;

/// Every key that is not here is a setting, of which the last set wins.
constexpr Preferences::KeyNature Natures[] = {
    {SAVE_ENDLESS, Nature::Best},
    {SAVE_TIMETRIAL, Nature::Best},
    {SAVE_LIFETIME_RUNS, Nature::Count},
    {SAVE_COMPLETED_RUNS, Nature::Count},
    {SAVE_TOTAL_STARS, Nature::Count},
    {SAVE_RACE_WINS, Nature::Count},
    {SAVE_RACE_FINISHES, Nature::Count},
    {SAVE_RATE_US_SHOW_COUNT, Nature::Count},
    {SAVE_WEEK_INDEX, Nature::Best},
    {SAVE_WEEKLY_BEST, Nature::Best, SAVE_WEEK_INDEX},
    {SAVE_WEEKLY_STARS, Nature::Count, SAVE_WEEK_INDEX},
    {SAVE_GHOST_WEEK, Nature::Best},
    {KEY_STARS, Nature::Count},
    {KEY_GEMS, Nature::Count},
    // One launch may hold them and another bank them: each change goes on top of the other's, so none is lost.
    {SAVE_HELD_STARS, Nature::Count},
    {SAVE_HELD_GEMS, Nature::Count},
    {AccountLedger::Key, Nature::Ledger, {}, AccountLedger::MergeOlder},
    {AccountLedger::FullKey, Nature::Ledger, {}, AccountLedger::Merge},
};

} // namespace

PlayerPrefsSaveService::PlayerPrefsSaveService() {
    Device::Prefs().Describe(Natures);
}

int PlayerPrefsSaveService::GetBest(GameMode mode) const {
    return std::max(Read(KeyFor(mode)), 0);
}

void PlayerPrefsSaveService::SetBest(GameMode mode, int value) {
    Write(KeyFor(mode), value);
}

GameMode PlayerPrefsSaveService::LastMode() const {
    return Read(SAVE_LASTMODE) == 1 ? GameMode::TimeTrial : GameMode::Endless;
}

void PlayerPrefsSaveService::SetLastMode(GameMode value) {
    Write(SAVE_LASTMODE, value == GameMode::TimeTrial);
}

bool PlayerPrefsSaveService::IsSkinUnlocked(TendrioColor color) const {
    return color == TendrioColor::Blue || Read(KeyFor(color)) != 0;
}

void PlayerPrefsSaveService::UnlockSkin(TendrioColor color) {
    Write(KeyFor(color), true);
}

TendrioColor PlayerPrefsSaveService::SelectedSkin() const {
    return static_cast<TendrioColor>(Read(SAVE_SELECTED_SKIN));
}

void PlayerPrefsSaveService::SetSelectedSkin(TendrioColor value) {
    Write(SAVE_SELECTED_SKIN, static_cast<int>(value));
}

void PlayerPrefsSaveService::Migrate() {
    // In this order, so that a player with only a legacy best counts as having played.
    MigrateLegacyBest();
    MigrateTutorialFlag();
    Device::Prefs().Save();
}

/// The one mode of the first save layout became the time trial.
void PlayerPrefsSaveService::MigrateLegacyBest() {
    if (Read(SAVE_MIGRATED) != 0) return;
    Preferences& prefs = Device::Prefs();
    if (const int legacyBest = Read(LEGACY_SAVE_KEY); legacyBest > 0 && !prefs.HasKey(SAVE_TIMETRIAL)) {
        prefs.SetInt(SAVE_TIMETRIAL, legacyBest);
    }
    prefs.SetInt(SAVE_MIGRATED, true);
}

/// Whoever played before there was a tutorial skips it.
void PlayerPrefsSaveService::MigrateTutorialFlag() {
    if (Read(SAVE_TUTORIAL_MIGRATED) != 0) return;
    Preferences& prefs = Device::Prefs();
    if (GetBest(GameMode::Endless) > 0 || GetBest(GameMode::TimeTrial) > 0 || LifetimeRuns() > 0) {
        prefs.SetInt(SAVE_TUTORIAL_DONE, true);
    }
    prefs.SetInt(SAVE_TUTORIAL_MIGRATED, true);
}

int PlayerPrefsSaveService::Read(std::string_view key, int fallback) {
    return Device::Prefs().GetInt(key, fallback);
}

void PlayerPrefsSaveService::Write(std::string_view key, int value) {
    Device::Prefs().SetInt(key, value);
    Device::Prefs().Save();
}

float PlayerPrefsSaveService::ReadVolume(std::string_view key, float fallback) {
    return Clamp01(Device::Prefs().GetFloat(key, fallback));
}

void PlayerPrefsSaveService::WriteVolume(std::string_view key, float value) {
    Device::Prefs().SetFloat(key, Clamp01(value));
}

} // namespace tendrio::game
