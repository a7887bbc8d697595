/*
 * Plays the audio service into a test listener and measures the samples. The clips are steady
 * levels, so a measured level is the clip's level times the volumes and fades in force. Tick
 * advances the music fades, while listening advances the playback.
 */
#include <gtest/gtest.h>

#include "game/services/audio/FenkAudio.h"
#include "platform/host/HeadlessHost.h"
#include "platform/scene/GameObject.h"
#include "tests/main/ExpectedLog.h"
#include "tests/support/Listening.h"

namespace tendrio::game {
namespace {

constexpr float Close = 1e-3f;

class SoundPlayer : public testing::Test {
protected:
    SoundPlayer() {
        RegisterSteadyClip("quiet", 0.1f);
        RegisterSteadyClip("loud", 0.5f);
    }

    FenkAudio Make(std::optional<AudioBank> bank = {}) { return {object, std::move(bank), 8, 8, nullptr, nullptr}; }

    HeadlessHost host;
    GameObject& object = GameObject::Create("Game");
};

TEST_F(SoundPlayer, AToneHasItsWaveAndDecay) {
    // A tone decays exponentially from its volume to 0.0001 over its length. At frame 10 the
    // factor is about 0.98, so the square wave measures about 0.49.
    FenkAudio audio = Make();
    // At 441 Hz frame 10 is a tenth into the first cycle.
    const float decay = std::pow(0.0001f / 0.5f, 10.0f / FenkAudio::SampleRate / 0.1f);
    const std::pair<Wave, float> cases[] = {
        {Wave::Sine, std::sin(Pi / 5)}, {Wave::Square, 1}, {Wave::Sawtooth, -0.8f}, {Wave::Triangle, 0.6f}};
    for (const auto& [wave, value] : cases) {
        audio.Tone(441, 0.1f, 0.5f, wave);
        const auto frames = Listen(0.11f);
        EXPECT_NEAR(frames[10].left, 0.5f * decay * value, Close);
        EXPECT_LT(PeakOf(std::span(frames).subspan(4400)), 0.00011f);
    }
    // A tone of no length still gives one frame at full volume.
    audio.Tone(440, 0, 0.5f, Wave::Square);
    const auto blip = Listen(0.001f);
    EXPECT_EQ(blip[0].left, 0.5f);
    EXPECT_EQ(blip[1].left, 0);
}

TEST_F(SoundPlayer, TheNinthToneReplacesTheFirst) {
    FenkAudio audio = Make();
    // Nine tones would add up to 0.9; eight at once give 0.8, less a little decay.
    for (int i = 0; i < 9; ++i) audio.Tone(1, 5, 0.1f, Wave::Square);
    EXPECT_NEAR(Settled().left, 0.8f, 0.02f);
}

TEST_F(SoundPlayer, AnEffectTakesItsTuningFromTheBank) {
    FenkAudio audio =
        Make(AudioBank{.entries = {{.id = Sfx::Death, .clips = {"absent", "loud"}, .volume = 0.8f, .pitch = 1.25f}}});
    audio.Play(Sfx::BiomeChange, 1, 1);
    EXPECT_EQ(PeakOf(Listen(0.5f)), 0) << "its row is off";

    audio.SetSfxVolume(0.5f);
    audio.Play(Sfx::Death, 0.5f, 3);
    // The volume is fixed when the effect starts: 0.5 * 0.8 * 0.5 * 0.5 = 0.1, which this change
    // does not reach. The pitch 1.25 * 3 = 3.75 is held to 3, so the one-second clip ends at 0.333
    // s, between the two listenings.
    audio.SetSfxVolume(1);
    EXPECT_NEAR(Listen(0.32f).back().left, 0.1f, Close);
    EXPECT_EQ(Listen(0.02f).back().left, 0) << "a second at the highest pitch, 3";
}

TEST_F(SoundPlayer, AMissingStemIsReportedOnce) {
    Resources::Register<AudioClip>("ZandovarAudio/sfx/gem_1", [] { return nullptr; });
    FenkAudio audio = Make();
    audio.Play(Sfx::GemCollect, 1, 1);
    EXPECT_EQ(PeakOf(Listen(0.1f)), 0);
    EXPECT_EQ(LogCount("[ZandovarAudio] missing SFX clip: ZandovarAudio/sfx/gem_1"), 1);
}

TEST_F(SoundPlayer, TheComboLadderEndsAtItsFirstAndLastNote) {
    RegisterSteadyClip("ZandovarAudio/sfx/combo_01", 0.2f, 0.1f);
    RegisterSteadyClip("ZandovarAudio/sfx/combo_11", 1, 0.1f);
    FenkAudio audio = Make();
    // Steps outside the ladder use its end notes, played at 0.55 of the clip's level: 0.2 * 0.55 =
    // 0.11.
    for (const auto& [step, level] : {std::pair{-3, 0.11f}, {40, 0.55f}}) {
        audio.PlayComboStep(step);
        EXPECT_NEAR(PeakOf(Listen(0.2f)), level, Close);
    }
}

TEST_F(SoundPlayer, BiomesCrossFade) {
    FenkAudio audio = Make(AudioBank{.music = {{"a", "quiet"}, {"b", "loud"}}});
    audio.ConfigureBiomeMusic(std::vector<std::string>{"a", "b", "absent"});
    audio.SetMusicVolume(1);
    audio.SetBiomeMusic(0);
    audio.Tick(1.6f);
    // Asking for the biome already playing, or for one whose clip is missing, leaves the music as
    // it is.
    audio.SetBiomeMusic(0);
    ExpectLog("[ZandovarAudio] missing music clip for biome 2");
    audio.SetBiomeMusic(2);
    EXPECT_NEAR(Settled().left, 0.1f, Close);

    audio.SetBiomeMusic(1);
    // Halfway through a fade of 1.6 s: half of 0.1 plus half of 0.5. The volume set next scales
    // both tracks at once.
    audio.Tick(0.8f);
    EXPECT_NEAR(Settled().left, 0.05f + 0.25f, Close);
    audio.SetMusicVolume(0.5f);
    EXPECT_NEAR(Settled().left, 0.15f, Close);
    audio.Tick(0.9f);
    EXPECT_NEAR(Listen(2).back().left, 0.25f, Close);
    EXPECT_EQ(std::ranges::count_if(object.GetComponents<AudioSource>(), &AudioSource::IsPlaying), 1);

    // An index beyond the list fades the music out; half of 0.25 is left after half a second.
    audio.SetBiomeMusic(7);
    audio.Tick(0.5f);
    EXPECT_NEAR(Settled().left, 0.125f, Close);
}

TEST_F(SoundPlayer, TheMenuTrackStartsOnceAndEndsWithThePlayer) {
    {
        FenkAudio audio = Make(AudioBank{.mainMenuMusic = "loud"});
        audio.PlayMainMenuMusic();
        audio.Tick(0.8f);
        // A second call for the same track does not start it again. The 0.4 is the clip's 0.5 at a
        // default volume of 0.8.
        audio.PlayMainMenuMusic();
        audio.Tick(0.8f);
        EXPECT_NEAR(Settled().left, 0.4f, Close);
        audio.StopMusic(0);
        audio.Tick(0.01f);
        EXPECT_EQ(Settled().left, 0);
        audio.PlayMainMenuMusic();
        audio.Tick(2);
        EXPECT_NEAR(Settled().left, 0.4f, Close);
    }
    host.Step();
    EXPECT_EQ(Settled().left, 0);
}

} // namespace
} // namespace tendrio::game
