#pragma once

#include <array>
#include <vector>

namespace tendrio::game {

enum class HapticEvent {
    HookAttach,
    HookMiss,
    HookRelease,
    PerfectRelease,
    ComboStep,
    StarCollect,
    GemCollect,
    Spin360,
    ShieldPickup,
    RivalPassed,
    WallBounce,
    Stun,
    ShieldBreak,
    NearMiss,
    GameStart,
    CountdownTick,
    CountdownGo,
    BiomeChange,
    LowTime,
    Death,
    DeathMeteor,
    NewBest,
    VersusChase,
    VersusDefeat,
    UiTap,
};

/// `Emphasis` is a short pulse of a given amplitude and frequency; the others are the device's fixed presets.
enum class HapticKind { None, Selection, Light, Soft, Rigid, Medium, Heavy, Success, Warning, Failure, Emphasis };

struct HapticSetting {
    HapticEvent id{};
    HapticKind kind = HapticKind::Light;
    float amplitude = 0.6f; ///< 0..1
    float frequency = 0.5f; ///< 0..1
    float minInterval = 0;  ///< Seconds before the event may play again.

    bool operator==(const HapticSetting&) const = default;
};

/// The tuning of the game's vibrations: a built-in setting for every event, of which a profile replaces single rows.
struct HapticProfile {
    static constexpr int EventCount = static_cast<int>(HapticEvent::UiTap) + 1;
    /// Both are indexed by event.
    using Table = std::array<HapticSetting, EventCount>;
    using Mask = std::array<bool, EventCount>;

    bool enabled = true;
    float masterIntensity = 1;
    float globalMinInterval = 0.03f;                   ///< Seconds between any two haptics.
    bool allowInterruption = true;                     ///< A stronger haptic may cut a running one short.
    bool playInEditor = false;                         ///< No effect on a device.
    std::vector<bool> eventEnabled = DefaultEnabled(); ///< By event; may be of an older, shorter event list.
    std::vector<HapticSetting> settings;               ///< Of two rows for one event, the later holds.

    static std::vector<bool> DefaultEnabled();
    static Table Defaults();

    /// Brings `eventEnabled` to one switch per event, keeping those it has. Answers whether it had to.
    bool EnsureEnabledArray();
    bool IsEnabled(HapticEvent id) const;

    Mask BuildEnabledMask() const;
    Table BuildTable() const;
};

} // namespace tendrio::game
