/*
 * Decides for each haptic event whether it may play now, and whether as a device preset or as a
 * pulse made from a clip template. Play is the gate: it checks the switches, then the least
 * intervals, then the vibration still running, and moves those times on only when Fire answers
 * with a positive duration. Configure supplies the table, the intervals and the output level that
 * this rests on. Finished pulses are cached by rounded amplitude and frequency until Dispose.
 */
#include "game/services/haptics/FenkHaptics.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/async/Time.h"
#include "platform/base/Files.h"
#include "platform/base/Format.h"
#include "platform/base/Math.h"
#include "platform/base/Strings.h"
#include "platform/device/Device.h"
#include "platform/sdk/haptics/GamepadHaptics.h"

namespace tendrio::game {
namespace {

constexpr char EmphasisTemplatePath[] = "haptics/emphasis.haptic";
constexpr int EmphasisMilliseconds = 100;
constexpr float EmphasisSeconds = EmphasisMilliseconds / 1000.0f;
constexpr float FaintestEmphasis = 0.02f;
constexpr int HighestPriority = 4;

struct FixedKind {
    HapticKind kind;
    HapticPreset preset;
    int priority;
};

// Emphasis has no row, because its priority follows the amplitude. Any other kind added without
// one gets priority 0 and plays nothing.
constexpr FixedKind FixedKinds[] = {
    {HapticKind::Selection, HapticPreset::Selection, 0},
    {HapticKind::Light, HapticPreset::LightImpact, 1},
    {HapticKind::Soft, HapticPreset::SoftImpact, 1},
    {HapticKind::Rigid, HapticPreset::RigidImpact, 2},
    {HapticKind::Medium, HapticPreset::MediumImpact, 2},
    {HapticKind::Heavy, HapticPreset::HeavyImpact, 3},
    {HapticKind::Warning, HapticPreset::Warning, 3},
    {HapticKind::Success, HapticPreset::Success, HighestPriority},
    {HapticKind::Failure, HapticPreset::Failure, HighestPriority},
};

const FixedKind* FindFixed(HapticKind kind) {
    const FixedKind* row = std::ranges::find(FixedKinds, kind, &FixedKind::kind);
    return row != std::end(FixedKinds) ? row : nullptr;
}

// An amplitude on a bound takes the stronger preset: 0.3 gives a light impact, 0.8 a heavy one.
HapticPreset NearestPreset(float amplitude) {
    if (amplitude < 0.3f) return HapticPreset::Selection;
    if (amplitude < 0.55f) return HapticPreset::LightImpact;
    return amplitude < 0.8f ? HapticPreset::MediumImpact : HapticPreset::HeavyImpact;
}

// Works on its own copy of the template, which keeps its placeholders for the next clip. The
// rumble gets the same numbers as the text, so both describe one pulse.
HapticClip MakeEmphasis(std::string json, float amplitude, float frequency) {
    json = ReplaceAll(json, "{amplitude}", FormatValue(amplitude));
    json = ReplaceAll(json, "{frequency}", FormatValue(frequency));
    json = ReplaceAll(json, "{duration}", FormatValue(EmphasisSeconds));
    return {.json = std::move(json), .rumble = {EmphasisMilliseconds, amplitude, frequency}};
}

} // namespace

// A pulse of amplitude 0.5 gets 2, level with a medium impact, and one of 0.9 gets 3.6, rounded to
// 4.
int FenkHaptics::PriorityOf(HapticKind kind, float amplitude) {
    if (kind == HapticKind::Emphasis) return std::clamp(RoundToInt(amplitude * HighestPriority), 0, HighestPriority);
    const FixedKind* fixed = FindFixed(kind);
    return fixed ? fixed->priority : 0;
}

FenkHaptics::FenkHaptics(const HapticProfile& profile)
    : FenkHaptics(profile, std::make_shared<GamepadHaptics>(Device::IsDesktop()),
                  ReadFile(ContentPath(EmphasisTemplatePath))) {}

FenkHaptics::FenkHaptics(const HapticProfile& profile, std::shared_ptr<IHapticDevice> device,
                         std::optional<std::string> emphasisTemplate)
    : _device(std::move(device)), _emphasisTemplate(std::move(emphasisTemplate)) {
    // Needs the device in place, since it hands it the level and the switch. The class is named
    // because a virtual call from a constructor reaches no override of a derived class.
    FenkHaptics::Configure(profile);
}

void FenkHaptics::SetEnabled(bool enabled) {
    if (std::exchange(_enabled, enabled) == enabled) return;
    _device->SetEnabled(enabled);
    if (!enabled) Stop();
}

void FenkHaptics::Configure(const HapticProfile& profile) {
    _profile = profile;
    _table = profile.BuildTable();
    _device->SetOutputLevel(std::max(profile.masterIntensity, 0.0f));
    _device->SetEnabled(_enabled && profile.enabled);
}

void FenkHaptics::Play(HapticEvent id, float scale) {
    const auto index = static_cast<std::size_t>(id);
    // The index is checked before anything is looked up with it, so an event outside the table is
    // dropped.
    if (!_enabled || !_profile.enabled || index >= _table.size() || !_profile.IsEnabled(id) || !Available()) return;

    const double now = Time::Realtime();
    if (now < _nextAllowed[index] || now < _globalNextAllowed) return;

    const HapticSetting& setting = _table[index];
    if (setting.kind == HapticKind::None) return;
    // A scale of 2 on an amplitude of 0.6 gives 1.2, cut to 1. Fixed kinds ignore the result and
    // play their preset as it is.
    const float amplitude = Clamp01(std::max(scale, 0.0f) * setting.amplitude);
    const int priority = PriorityOf(setting.kind, amplitude);
    // Equal priority does not interrupt: during a medium impact (2) a rigid one (2) is dropped,
    // while a heavy one (3) cuts in if the profile allows it.
    if (now < _busyUntil && !(_profile.allowInterruption && priority > _busyPriority)) return;

    const float duration = Fire(setting, amplitude);
    // Nothing was played, so this call must not hold back the next one.
    if (duration <= 0) return;
    _nextAllowed[index] = now + setting.minInterval;
    _globalNextAllowed = now + _profile.globalMinInterval;
    _busyUntil = now + duration;
    _busyPriority = priority;
}

// Clears the running vibration but not the least intervals, so an event played just before is
// still held back after it.
void FenkHaptics::Stop() {
    _busyUntil = 0;
    _busyPriority = 0;
    if (Available()) _device->Stop();
}

void FenkHaptics::SetFocus(bool focus) {
    // Also clears the busy time, so that a vibration cut off here does not block the first one
    // after the focus returns.
    if (!focus) Stop();
    _device->SetFocus(focus);
}

void FenkHaptics::Dispose() {
    Stop();
    _emphasisCache.clear();
}

float FenkHaptics::Fire(const HapticSetting& setting, float amplitude) {
    if (const FixedKind* fixed = FindFixed(setting.kind)) return FirePreset(fixed->preset);
    if (setting.kind != HapticKind::Emphasis || amplitude < FaintestEmphasis) return 0;
    if (!_emphasisTemplate) return FirePreset(NearestPreset(amplitude));

    HapticClip& clip = EmphasisClip(amplitude, Clamp01(setting.frequency));
    // Set on each call from the exact amplitude, because one cached clip serves amplitudes on both
    // sides of a bound: 0.54 and 0.55 share step 11, yet the nearest presets are a light and a
    // medium impact.
    clip.fallback = NearestPreset(amplitude);
    _device->Play(clip);
    return EmphasisSeconds;
}

float FenkHaptics::FirePreset(HapticPreset preset) {
    _device->Play(preset);
    return _device->DurationOf(preset);
}

// Both arguments must lie between 0 and 1. The reference stays valid while the map grows, until
// Dispose clears it.
HapticClip& FenkHaptics::EmphasisClip(float amplitude, float frequency) {
    // Nobody feels finer steps than these, and they keep the cache small.
    constexpr int AmplitudeSteps = 20;
    constexpr int FrequencySteps = 10;
    const int amplitudeStep = RoundToInt(amplitude * AmplitudeSteps);
    const int frequencyStep = RoundToInt(frequency * FrequencySteps);

    // Frequency steps run from 0 to 10, so each amplitude step takes 11 keys and no two pairs
    // collide: amplitude 0.5 and frequency 0.7 give 7 + 11 * 10 = 117. That bounds the cache at 21
    // * 11 = 231 clips.
    const auto [entry, added] = _emphasisCache.try_emplace(frequencyStep + (FrequencySteps + 1) * amplitudeStep);
    if (added) {
        entry->second = MakeEmphasis(*_emphasisTemplate, static_cast<float>(amplitudeStep) / AmplitudeSteps,
                                     static_cast<float>(frequencyStep) / FrequencySteps);
    }
    return entry->second;
}

} // namespace tendrio::game
