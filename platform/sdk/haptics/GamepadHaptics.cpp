/*
 * Plays haptics as rumble on a gamepad. Presets and clips both come down to one GamepadRumble,
 * which Rumble scales by the output level and sends to SDL. Gamepads looks for a usable gamepad
 * each time one is needed, so there is no connection event to handle.
 */
#include "platform/sdk/haptics/GamepadHaptics.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <set>

#include <SDL.h>

#include "platform/base/Math.h"

namespace tendrio {
namespace {

/// By preset. The low motor gives a vibration its weight and the high one its sharpness.
constexpr std::array<GamepadRumble, 9> PresetRumbles{{
    {40, 0.0f, 0.35f},  // Selection
    {50, 0.15f, 0.3f},  // LightImpact
    {120, 0.3f, 0.05f}, // SoftImpact
    {50, 0.2f, 0.9f},   // RigidImpact
    {90, 0.5f, 0.5f},   // MediumImpact
    {160, 1.0f, 0.6f},  // HeavyImpact
    {240, 0.35f, 0.8f}, // Success
    {280, 0.7f, 0.4f},  // Warning
    {480, 0.9f, 0.25f}, // Failure
}};

// The preset is the index, so the table must keep the order of HapticPreset.
GamepadRumble RumbleOf(HapticPreset preset) {
    return PresetRumbles[static_cast<std::size_t>(preset)];
}

} // namespace

/// Holds SDL's gamepad support, and the gamepad in use, open.
class GamepadHaptics::Gamepads {
public:
    // SDL is not touched unless gamepads are wanted. A failed start is treated the same way, as
    // having no gamepad.
    explicit Gamepads(bool wanted) : _started(wanted && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {}

    ~Gamepads() {
        // The gamepad must be closed before its subsystem quits, and the member would otherwise be
        // destroyed only after this body.
        _open.reset();
        if (_started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    /// Null while none is connected.
    SDL_GameController* WithMotors() {
        if (!_started) return nullptr;
        // Letting go of an unplugged gamepad lets the search below move on to another in the same
        // call.
        if (_open && !SDL_GameControllerGetAttached(_open.get())) _open.reset();
        // Opening a gamepad is slow, so each is tried once.
        for (int index = 0; !_open && index < SDL_NumJoysticks(); ++index) {
            // An index shifts as gamepads come and go, but SDL gives a new instance id at each
            // connection, so one that is plugged in again is tried again.
            const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
            if (_tried.insert(id).second) TryOpen(index);
        }
        return _open.get();
    }

private:
    void TryOpen(int index) {
        _open.reset(SDL_GameControllerOpen(index));
        // Without motors it is closed at once, and the search goes on to the next index.
        if (_open && !SDL_GameControllerHasRumble(_open.get())) _open.reset();
    }

    bool _started;
    std::set<SDL_JoystickID> _tried;
    std::unique_ptr<SDL_GameController, decltype(&SDL_GameControllerClose)> _open{nullptr, SDL_GameControllerClose};
};

GamepadHaptics::GamepadHaptics(bool useGamepads) : _gamepads(std::make_unique<Gamepads>(useGamepads)) {}

GamepadHaptics::~GamepadHaptics() = default;

bool GamepadHaptics::IsSupported() const {
    return _gamepads->WithMotors() != nullptr;
}

float GamepadHaptics::DurationOf(HapticPreset preset) const {
    return static_cast<float>(RumbleOf(preset).milliseconds) / 1000;
}

void GamepadHaptics::Play(HapticPreset preset) {
    Rumble(RumbleOf(preset));
}

void GamepadHaptics::Play(const HapticClip& clip) {
    Rumble(clip.rumble);
}

void GamepadHaptics::Stop() {
    // Ignores the enabled and focus flags, so a rumble that began before they changed can still be
    // stopped.
    if (auto* gamepad = _gamepads->WithMotors()) SDL_GameControllerRumble(gamepad, 0, 0, 0);
}

void GamepadHaptics::Rumble(GamepadRumble rumble) {
    auto* gamepad = _gamepads->WithMotors();
    if (!gamepad || !_enabled || !_focused) return;
    // SDL takes speeds in 0..65535, so HeavyImpact at level 0.5 drives the low motor at about
    // 32767. The level counts when the rumble starts, and a later change does not alter it.
    const auto motor = [this](float speed) { return SaturatingCast<std::uint16_t>(speed * _level * UINT16_MAX); };
    SDL_GameControllerRumble(gamepad, motor(rumble.lowFrequencySpeed), motor(rumble.highFrequencySpeed),
                             rumble.milliseconds);
}

} // namespace tendrio
