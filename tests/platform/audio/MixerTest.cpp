/*
 * Checks the audio engine from single samples up to whole devices and files. Most tests play clips
 * of constant level and compare the mixed output with the product or sum of the gains involved.
 * Changes of level glide rather than jump, so tests let the output settle before they measure. Two
 * tests open an audio device through SDL, one with a driver that does not exist and one with the
 * dummy driver, and the last ones read the game's own music and sounds.
 */
#include <cstdlib>
#include <thread>

#include <gmock/gmock.h>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Files.h"
#include "platform/host/HeadlessHost.h"
#include "platform/scene/GameObject.h"
#include "tests/main/ExpectedLog.h"
#include "tests/support/Listening.h"

namespace tendrio {
namespace {

using testing::FloatNear;
using testing::Pointwise;

constexpr float Close = 1e-4f;

class Mixer : public testing::Test {
protected:
    void PlaySteady(float level) {
        source.SetClip(SteadyClip(level));
        source.SetLoop(true);
        source.Play();
    }

    // The host is declared first, so it exists before the engine is fetched and the source is
    // created.
    HeadlessHost host;
    AudioEngine& engine = AudioEngine::Instance();
    AudioSource& source = GameObject::Create("Source").AddComponent<AudioSource>();
};

TEST_F(Mixer, SamplesFollowVolumePitchRateAndLoop) {
    // At 22050 Hz each clip frame covers two output frames, with the values between interpolated
    // and the last one fading towards 0. Looped at pitch 1.75 the read position goes 0, 1.75, 3.5,
    // 1.25, 3: at 3.5 it mixes the last frame with the first, (0.8 + 0.2) / 2 = 0.5. Settings that
    // are not a number give silence.
    const struct {
        VoiceSettings settings;
        int clipRate;
        std::vector<float> expected;
    } cases[] = {
        {{}, 44100, {0.2f, 0.4f, 0.6f, 0.8f, 0, 0}},
        {{.volume = 0.5f}, 44100, {0.1f, 0.2f, 0.3f, 0.4f, 0}},
        {{.pitch = 2}, 44100, {0.2f, 0.6f, 0, 0}},
        {{}, 22050, {0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.4f, 0}},
        {{.loop = true}, 44100, {0.2f, 0.4f, 0.6f, 0.8f, 0.2f, 0.4f}},
        {{.pitch = 1.75f, .loop = true}, 44100, {0.2f, 0.55f, 0.5f, 0.45f, 0.8f}},
        {{.volume = NAN, .pitch = NAN}, 44100, {0, 0}},
    };
    for (const auto& [settings, clipRate, expected] : cases) {
        const auto voice = engine.Play(AudioClip::Create("ramp", {{0.2f, 0.4f, 0.6f, 0.8f}}, 1, clipRate), settings);
        std::vector<StereoFrame> frames(expected.size());
        engine.Mix(frames);
        std::vector<float> left;
        for (const StereoFrame& frame : frames) left.push_back(frame.left);
        EXPECT_THAT(left, Pointwise(FloatNear(Close), expected));
        voice->Stop();
        // The stopped voice still glides out, and this lets it finish before the next case is
        // mixed.
        Settled();
    }
}

TEST_F(Mixer, OneShotsOverlapTheClipAndShareItsVolumeAndPan) {
    PlaySteady(0.2f);
    source.PlayOneShot(SteadyClip(0.4f, 0.1f), 0.5f);
    source.PlayOneShot(SteadyClip(0.1f, 0.1f));
    // 0.2 from the clip, 0.4 · 0.5 from the first one-shot and 0.1 from the second add up to 0.5.
    EXPECT_NEAR(Settled().left, 0.5f, Close);

    source.SetVolume(0.8f);
    source.SetPan(0.5f);
    engine.SetListenerVolume(0.5f);
    // The source's 0.8 and the listener's 0.5 turn 0.5 into 0.2, and a pan of 0.5 to the right
    // halves the left side. Once the one-shots are over, 0.2 · 0.8 · 0.5 = 0.08 remains.
    EXPECT_NEAR(Settled().left, 0.1f, Close);
    EXPECT_NEAR(Settled().right, 0.2f, Close);
    EXPECT_NEAR(Listen(0.2f).back().right, 0.08f, Close) << "one-shots never loop";
}

TEST_F(Mixer, StoppingGlidesToSilence) {
    PlaySteady(1);
    Settled();
    source.SetActive(false);
    float previous = 1;
    // The exchange hands back the frame before and stores this one, so neighbouring samples may
    // differ by at most 0.01. A sudden cut from 1 to 0 would be heard as a click.
    for (const StereoFrame& frame : Listen(0.02f)) EXPECT_NEAR(frame.left, std::exchange(previous, frame.left), 0.01f);
    EXPECT_EQ(previous, 0);
}

TEST_F(Mixer, ParametersAndSnapshotsAddUpAlongTheGroupTree) {
    const auto mixer = AudioMixer::Create(
        {.groups = {{"All"}, {"Music", "All", "MusicVolume"}}, .snapshots = {{"Plain"}, {"Ducked", {{"All", -40}}}}});
    source.SetOutput(mixer->FindGroup("Music"));
    PlaySteady(1);
    ASSERT_TRUE(mixer->SetFloat("MusicVolume", -6.0206f));
    EXPECT_FALSE(mixer->SetFloat("Unknown", 0));
    // -6.0206 dB is a factor of one half.
    EXPECT_NEAR(Settled().left, 0.5f, Close);

    mixer->FindSnapshot("Ducked")->TransitionTo(1);
    // "Music" lies under "All", so the parent's fade adds to its own level. Halfway to -40 dB is
    // -20 dB, a factor of 0.1.
    EXPECT_NEAR(Listen(0.5f).back().left, 0.05f, Close);
    mixer->FindSnapshot("Plain")->TransitionTo(1);
    // The return starts at -20 dB and is at -10 dB after half its time, a factor of 1 / √10.
    EXPECT_NEAR(Listen(0.5f).back().left, 0.5f / std::sqrt(10.0f), Close) << "it turns back from where it stood";
    EXPECT_NEAR(Listen(0.6f).back().left, 0.5f, Close);

    mixer->SetFloat("MusicVolume", -INFINITY);
    // Minus infinity is held to the lowest level the mixer knows, which is heard as complete
    // silence.
    EXPECT_EQ(mixer->GetFloat("MusicVolume"), AudioMixer::SilentDecibels);
    EXPECT_EQ(Settled().left, 0);
}

TEST_F(Mixer, AFloodOfSoundsNeitherClipsNorEndsTheMusic) {
    PlaySteady(0.5f);
    const auto first = engine.Play(SteadyClip(0.9f));
    // With the loop and the first sound already playing, this asks for two voices more than there
    // are. Room is made by ending the first sound and not the looping source.
    for (std::size_t i = 0; i < AudioEngine::MaxVoices; ++i) engine.Play(SteadyClip(0.9f));
    EXPECT_NEAR(PeakOf(Listen(0.02f)), 1, Close);
    EXPECT_TRUE(first->HasEnded());
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(Mixer, APlacedSourceFadesAndPansAsItMoves) {
    source.SetSpatial({.blend = 1, .rolloff = AudioRolloff::Linear, .minDistance = 2, .maxDistance = 10});
    PlaySteady(1);
    EXPECT_NEAR(Settled().left, 1, Close);
    source.GetTransform().SetPosition({6, 0, 0});
    host.Step();
    // Between 2 and 10 the level falls in a straight line, so at 6 it is (10 - 6) / (10 - 2) =
    // 0.5, and the sound comes wholly from the right.
    EXPECT_NEAR(Settled().left, 0, Close);
    EXPECT_NEAR(Settled().right, 0.5f, Close);
}

TEST_F(Mixer, WithoutADeviceSoundsEndOnTime) {
    // SDL reads this variable when audio is opened, so it has to be set before the device is
    // created.
    setenv("SDL_AUDIODRIVER", "absent", 1);
    const AudioDevice speakers;
    ASSERT_FALSE(speakers.IsOpen());
    source.SetClip(SteadyClip(1, 2));
    source.SetTime(1);
    source.Play();
    host.Advance(0.5f);
    source.SetPaused(true);
    host.Advance(3);
    // It started at second 1 and ran for 0.5; the three paused seconds do not count. Of the clip's
    // two seconds 0.5 are left, so it still plays after another 0.45 and has ended 0.1 later.
    EXPECT_NEAR(source.Time(), 1.5f, 0.01f);
    source.SetPaused(false);
    host.Advance(0.45f);
    EXPECT_TRUE(source.IsPlaying());
    host.Advance(0.1f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(Mixer, ADevicePullsTheStreamUnlessTheAppIsPaused) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const AudioDevice speakers;
    ASSERT_TRUE(speakers.IsOpen());
    // The loop below never steps the host, so it ends only because the device pulls the stream.
    source.PlayOneShot(SteadyClip(1, 0.02f));
    while (source.IsPlaying()) std::this_thread::yield();

    host.SetPaused(true);
    const double clock = engine.Clock();
    host.Advance(1);
    EXPECT_EQ(engine.Clock(), clock);
}

TEST_F(Mixer, AStreamedClipLoopsAndSeeksToTheSample) {
    const auto clip = Resources::Load<AudioClip>("ZandovarAudio/music/intro");
    ASSERT_TRUE(clip);
    std::vector<StereoFrame> whole(clip->Frames());
    // The whole clip is decoded once in a single read, as the reference for the streamed playback.
    clip->OpenReader()->Read(0, whole);

    constexpr int StartSecond = 4;
    engine.Play(clip, {.loop = true}, StartSecond);
    std::size_t index = StartSecond * AudioEngine::SampleRate;
    // The index wraps at the clip's length, so the comparison carries on across the loop's seam.
    // Starting at second times sample rate takes the clip's frames to be at the engine's rate.
    for (const StereoFrame& frame : Listen(3)) ASSERT_NEAR(frame.right, whole[index++ % whole.size()].right, 1e-6f);
}

TEST_F(Mixer, DamagedFilesAreRefusedOrPlayWhatTheyCan) {
    const TemporaryFolder folder;
    for (const std::string file : {"sfx/star_1.wav", "music/intro.ogg"}) {
        const std::string bytes = *ReadFile(ContentPath("ZandovarAudio/" + file));
        const auto load = [&](const std::string& damaged) {
            WriteFileAtomically(folder.Path() / file, damaged);
            return AudioClip::LoadFile(folder.Path() / file);
        };
        for (const std::size_t length : {0, 10, 44}) EXPECT_FALSE(load(bytes.substr(0, length))) << file << length;
        // The 2000 bytes are overwritten in the middle and the length stays the same. The file
        // must still load, give some sound and come to an end.
        const auto holed = load(std::string(bytes).replace(bytes.size() / 2, 2000, 2000, '\x7f'));
        ASSERT_TRUE(holed);
        const auto voice = engine.Play(holed);
        EXPECT_GT(PeakOf(Listen(holed->Length() + 0.1f)), 0);
        EXPECT_TRUE(voice->HasEnded());
    }
    // Three truncated lengths of two files make six refusals, and the overwritten files add none.
    // The test announces no errors, so a refusal has to be logged below the error level or it
    // would fail the test.
    EXPECT_EQ(LogCount("expected Vorbis or 16-bit PCM"), 6);
}

} // namespace
} // namespace tendrio
