/*
 * Plays clips through the audio service and judges them by the rendered output: loudness, volume
 * and mute, sources going back to the pool, and reservations that outlive their sound. The fixture
 * launches a fresh service for each test, on a scene whose storage knows one clip, "hum". Sound
 * that leaves a scene and sound that stays are told apart by loading an empty scene and playing
 * again.
 */
#include "app/presentation/audio/AudioService.h"
#include "app/presentation/audio/ServeAudioSequence.h"
#include "framework/motion/MotionSequencePlayer.h"
#include "tests/app/presentation/PresentationTest.h"
#include "tests/support/Listening.h"

namespace tendrio::app {
namespace {

using enum AudioChannelType;

class AppAudio : public PresentationTest {
protected:
    static void BuildScene() {
        // The clip's level and the entry's volume multiply: 0.5 * 0.5 gives the 0.25 heard in the
        // one-shot test.
        GameObject::Create("Sounds").AddComponent<AudioStorage>().Entries.Add("hum", {SteadyClip(0.5f), 0.5f});
    }

    AudioService& audio = LaunchService<AudioService>(scenes::AudioServiceTemplate(), BuildScene);
};

TEST_F(AppAudio, AOneShotComesBackOnceItHasEnded) {
    audio.Playback.PlayOneShot("hum", SFX);
    EXPECT_NEAR(Settled().left, 0.25f, 0.01f);
    Wait(0.6f);
    // Waiting past the sound's end does not free its source. It is idle again only after the audio
    // has been rendered and a frame has run.
    EXPECT_EQ(audio.Pool.IdleCount(), 0);
    Listen(1);
    Step();
    EXPECT_EQ(audio.Pool.IdleCount(), 1);
}

TEST_F(AppAudio, AClipPlaysAtFullVolumeOnItsChannel) {
    AudioPlaybackOptions::Create(Music).SetGenerator(SteadyClip(0.5f)).PlayOneShot();
    // These options set a generator but no volume, and nothing is heard; the overload that takes a
    // clip plays at full volume.
    EXPECT_EQ(Settled().left, 0);
    audio.Playback.PlayOneShot(SteadyClip(0.25f, 0.1f), Music);
    EXPECT_NEAR(Settled().left, 0.25f, 0.01f);
    // Runs out the short clip, so that the loop is heard alone.
    Listen(1);
    audio.Playback.PlayLoop(SteadyClip(0.5f), Music);
    audio.Volume.SetMute(SFX, true);
    EXPECT_NEAR(Settled().left, 0.5f, 0.01f);

    audio.Volume.SetVolume(Music, 0.5f);
    // Half volume is -10 dB here, not the -6 dB of a linear gain of 0.5, and GetVolume has to turn
    // it back into 0.5.
    EXPECT_FLOAT_EQ(audio.Volume.GetDecibels(Music), -10);
    EXPECT_FLOAT_EQ(audio.Volume.GetVolume(Music), 0.5f);
    audio.Volume.SetVolume(Music, 0);
    EXPECT_TRUE(audio.Volume.GetMute(Music));
    EXPECT_EQ(Settled().left, 0);
}

TEST_F(AppAudio, AStaleReservationLeavesTheSourcesNextUserAlone) {
    AudioEntryReservation loop = audio.Playback.PlayLoop("hum", SFX);
    // The copy names the same source. Once the loop is stopped the copy is stale, so neither its
    // pending disposal nor the explicit one below may stop the sound that takes the source next.
    const AudioEntryReservation copy = loop;
    copy.DisposeAfterDuration(0);
    audio.Playback.StopLoop(loop);

    Transform& target = Find("Sounds").GetTransform();
    const auto next = AudioPlaybackOptions::Create(SFX).SetID("hum").SetConstraint(target, {0, 1}).PlayLoop();
    EXPECT_EQ(&next.Source(), &copy.Source());
    copy.Dispose();
    target.SetPosition({5, 0});
    Wait(1);
    EXPECT_TRUE(next.Source().IsPlaying());
    // The constraint adds its offset to the target's position: (5, 0) + (0, 1) = (5, 1).
    EXPECT_EQ(next.Source().GetTransform().Position(), Vector3(5, 1));

    // Ties the sound to the target, so the scene's end disposes of it and the source is idle
    // again.
    next.DisposeWith(target);
    LeaveScene();
    EXPECT_EQ(audio.Pool.IdleCount(), 1);
}

TEST_F(AppAudio, AScenesSoundsGoWithItAndSuccessStays) {
    LeaveScene();
    // The entry went with the scene's storage, so the call logs the ID and returns a reservation
    // that holds nothing.
    ExpectLog("No Audio Generator Found With ID hum");
    EXPECT_FALSE(audio.Playback.PlayLoop("hum", SFX).IsHeld());

    auto& player = GameObject::Create("Motion").AddComponent<MotionSequencePlayer>();
    player.Add<ServeAudioSequence>().ID = "success";
    player.PreCache();
    player.Play(MotionPlaybackDirection::Backward);
    // Played backward the sequence stays silent; the forward run then shows that "success" can
    // still be found without the scene.
    EXPECT_EQ(PeakOf(Listen(0.3f)), 0);
    player.Play();
    EXPECT_GT(PeakOf(Listen(0.3f)), 0.05f);
}

} // namespace
} // namespace tendrio::app
