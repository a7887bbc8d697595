/*
 * Keeps the built-in vibration row of each event and lays a profile's own choices over it.
 * BuildTable starts from those rows and BuildEnabledMask from the stored switches, with IsEnabled
 * filling in for events the list lacks. Both results are indexed by event number.
 */
#include "game/core/content/HapticProfile.h"

#include <cstddef>

namespace tendrio::game {
namespace {

using enum HapticEvent;
using enum HapticKind;

// Rows follow the order of HapticEvent, because BuildTable replaces them by event number. Omitted
// fields take the defaults of HapticSetting, so Stun gets amplitude 0.6, frequency 0.5 and no
// minimum interval.
constexpr HapticProfile::Table DefaultSettings{{
    {HookAttach, Emphasis, 0.45f, 0.8f, 0.045f},
    {HookMiss, Emphasis, 0.35f, 0.15f, 0.08f},
    {HookRelease, Emphasis, 0.2f, 0.55f, 0.05f},
    {PerfectRelease, Rigid, 0.6f, 0.5f, 0.05f},
    {ComboStep, Emphasis, 0.3f, 0.85f, 0.05f},
    {StarCollect, Emphasis, 0.5f, 0.9f, 0.045f},
    {GemCollect, Medium, 0.6f, 0.5f, 0.05f},
    {Spin360, Emphasis, 0.85f, 0.6f, 0.06f},
    {ShieldPickup, Success},
    {RivalPassed, Emphasis, 0.6f, 0.7f, 0.15f},
    {WallBounce, Rigid, 0.6f, 0.5f, 0.08f},
    {Stun, Warning},
    {ShieldBreak, Heavy},
    {NearMiss, Emphasis, 0.28f, 0.12f, 0.25f},
    {GameStart, Medium},
    {CountdownTick, Selection},
    {CountdownGo, Medium},
    {BiomeChange, Soft},
    {LowTime, Selection, 0.6f, 0.5f, 0.85f},
    {Death, Failure},
    {DeathMeteor, Emphasis, 1.0f, 0.2f},
    {NewBest, Success},
    {VersusChase, Warning},
    {VersusDefeat, Failure},
    {UiTap, Selection, 0.6f, 0.5f, 0.04f},
}};

} // namespace

std::vector<bool> HapticProfile::DefaultEnabled() {
    std::vector<bool> mask(EventCount, true);
    // IsEnabled makes the same exception for events beyond the stored list; change the two
    // together.
    mask[static_cast<std::size_t>(HookRelease)] = false;
    return mask;
}

HapticProfile::Table HapticProfile::Defaults() {
    return DefaultSettings;
}

bool HapticProfile::EnsureEnabledArray() {
    if (eventEnabled.size() == EventCount) return false;
    // Built before the assignment, since it reads the old switches. With 20 stored, events 0 to 19
    // keep theirs and 20 to 24 get the fallback.
    const Mask mask = BuildEnabledMask();
    eventEnabled.assign(mask.begin(), mask.end());
    return true;
}

bool HapticProfile::IsEnabled(HapticEvent id) const {
    const auto index = static_cast<std::size_t>(id);
    return index < eventEnabled.size() ? eventEnabled[index] : id != HookRelease;
}

HapticProfile::Mask HapticProfile::BuildEnabledMask() const {
    Mask mask{};
    for (std::size_t index = 0; index < mask.size(); ++index) mask[index] = IsEnabled(static_cast<HapticEvent>(index));
    return mask;
}

HapticProfile::Table HapticProfile::BuildTable() const {
    Table table = DefaultSettings;
    for (const HapticSetting& row : settings) {
        const auto index = static_cast<std::size_t>(row.id);
        // Rows with an unknown event number are skipped; a negative one becomes a huge index and
        // fails the same test.
        if (index < table.size()) table[index] = row;
    }
    return table;
}

} // namespace tendrio::game
