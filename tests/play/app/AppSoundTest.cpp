#include "app/presentation/audio/AudioService.h"
#include "tests/play/AppTest.h"
#include "tests/support/Listening.h"

namespace tendrio::app {
namespace {

class AppSound : public AppTest {
protected:
    /// Of a steady sound at full scale, played on that channel above the game's own.
    static float LevelOf(AudioChannelType channel) {
        constexpr float Seconds = 0.25f;
        AudioService::PlaybackProperty& playback = The<AudioService>().Playback;
        AudioEntryReservation loop = playback.PlayLoop(SteadyClip(1), channel);
        Settled();
        const std::vector<StereoFrame> frames = Listen(Seconds);
        playback.StopLoop(loop);

        // The game's sounds swing about zero, so they drop out of the mean.
        float sum = 0;
        for (const auto [left, right] : frames) sum += left;
        return sum / static_cast<float>(frames.size());
    }
};

TEST_F(AppSound, FollowsTheGamesMuteButtonsAlsoOnTheNextLaunch) {
    constexpr float Silent = 0.01f, Loud = 0.3f;
    LaunchAppToMenu();
    EXPECT_GT(LevelOf(AudioChannelType::SFX), Loud);

    TapWhenReady("SettingsButton");
    TapWhenReady("SettingsPanel/Sfx/MuteButton");
    EXPECT_LT(LevelOf(AudioChannelType::SFX), Silent);
    EXPECT_GT(LevelOf(AudioChannelType::Music), Loud);
    TapWhenReady("SettingsPanel/Music/MuteButton");
    EXPECT_LT(LevelOf(AudioChannelType::Music), Silent);

    Restart();
    EXPECT_LT(LevelOf(AudioChannelType::SFX), Silent) << "before the game has applied its settings";
}

} // namespace
} // namespace tendrio::app
