/*
 * Plugs a virtual SDL gamepad in and out and checks which motor strengths reach it. The gamepad's
 * rumble callback logs each pair of strengths, so a call that must do nothing shows up as a
 * missing entry.
 */
#include <SDL.h>
#include <gmock/gmock.h>

#include "platform/sdk/haptics/GamepadHaptics.h"

namespace tendrio {
namespace {

using Motors = std::pair<int, int>;

int PlugInGamepad(std::vector<Motors>& felt) {
    SDL_VirtualJoystickDesc gamepad{.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION,
                                    .type = SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                    .naxes = 2,
                                    .nbuttons = 4,
                                    .userdata = &felt};
    gamepad.Rumble = [](void* log, Uint16 low, Uint16 high) {
        static_cast<std::vector<Motors>*>(log)->emplace_back(low, high);
        return 0;
    };
    return SDL_JoystickAttachVirtualEx(&gamepad);
}

TEST(GamepadHaptics, RumblesAGamepadForAsLongAsItIsPluggedIn) {
    std::vector<Motors> felt;
    GamepadHaptics haptics(true);
    if (haptics.IsSupported()) GTEST_SKIP() << "A real gamepad would be chosen";

    const int gamepad = PlugInGamepad(felt);
    EXPECT_TRUE(haptics.IsSupported());
    EXPECT_FALSE(GamepadHaptics(false).IsSupported());

    haptics.SetOutputLevel(2);
    haptics.Play(HapticClip{.rumble = {100, 0.25f, 0.9f}});
    haptics.Stop();
    haptics.SetFocus(false);
    haptics.Play(HapticPreset::HeavyImpact);
    // The level of 2 doubles the strengths: 0.25 becomes 0.5, which is 32767 of 65535 after
    // truncation, and 0.9 becomes 1.8, which is capped at full. The second pair is the stop, and
    // the clip played without focus adds nothing.
    EXPECT_THAT(felt, testing::ElementsAre(Motors{32'767, 65'535}, Motors{0, 0}));

    SDL_JoystickDetachVirtual(gamepad);
    EXPECT_FALSE(haptics.IsSupported());
}

} // namespace
} // namespace tendrio
