/*
 * Plays steady clips of known loudness through a SoundManager and a PlaylistController on a
 * headless host, and reads the mixed output back as numbers. Since a clip holds one level
 * throughout, the sum of the levels tells which clips sound and at what volume. Each test gets its
 * own host, effects and music from the fixture, and the effects and the music share one mix.
 */
#include <gtest/gtest.h>

#include "platform/audio/PlaylistController.h"
#include "platform/audio/SoundManager.h"
#include "platform/host/HeadlessHost.h"
#include "platform/scene/GameObject.h"
#include "tests/main/ExpectedLog.h"
#include "tests/support/Listening.h"

namespace tendrio {
namespace {

constexpr float Close = 1e-4f;

class Sounds : public testing::Test {
protected:
    Sounds() {
        RegisterSteadyClip("clips/low", 0.1f);
        RegisterSteadyClip("clips/high", 0.3f);
    }

    HeadlessHost host;
    SoundManager& sounds = GameObject::Create("Sounds").AddComponent<SoundManager>(
        std::vector<SoundGroup>{{.id = "step", .clips = {"clips/low", "clips/high"}, .maxVoices = 1},
                                {.id = "hum", .clips = {"clips/high"}, .volume = 0.5f, .loop = true},
                                {.id = "broken", .clips = {"clips/absent"}}});
    PlaylistController& music = GameObject::Create("Music").AddComponent<PlaylistController>(
        PlaylistController::Settings{{{"Both", {"clips/low", "clips/high"}}}});
};

TEST_F(Sounds, AGroupNeverRepeatsAClipAndReplacesItsOldestVoice) {
    for (int play = 0; play < 6; ++play) {
        sounds.Play("step");
        // One voice at a time: the second play gives 0.3, not the 0.4 of both clips together.
        EXPECT_NEAR(Settled().left, play % 2 == 0 ? 0.1f : 0.3f, Close);
    }
}

TEST_F(Sounds, WhatCannotPlayIsReportedOnce) {
    for (const char* id : {"unknown", "unknown", "broken", "broken"}) EXPECT_FALSE(sounds.Play(id));
    EXPECT_EQ(LogCount("unknown"), 1);
    EXPECT_EQ(LogCount("clips/absent"), 1);
}

TEST_F(Sounds, MasterVolumeAndMuteReachPlayingSoundsButNotMusic) {
    sounds.Play("hum", {.volume = 0.8f});
    music.StartPlaylist("Both");
    sounds.SetMasterVolume(0.5f);
    // Music keeps its 0.1, while the hum is 0.3 x 0.5 of the group x 0.8 of the call x 0.5 master
    // = 0.06.
    EXPECT_NEAR(Settled().left, 0.1f + 0.06f, Close);
    sounds.SetMuted(true);
    EXPECT_NEAR(Settled().left, 0.1f, Close);
}

TEST_F(Sounds, APauseHoldsLoopsAndMusicAndDropsOneShots) {
    music.StartPlaylist("Both");
    sounds.SetPaused(true);
    sounds.Play("hum");
    sounds.Play("step");
    host.Advance(3);
    EXPECT_EQ(Settled().left, 0);
    sounds.SetPaused(false);
    // The hum asked for during the pause is heard now at 0.3 x 0.5 = 0.15; the step would have
    // added at least 0.1.
    EXPECT_NEAR(Settled().left, 0.1f + 0.15f, Close);
}

TEST_F(Sounds, ASoundFollowsItsTargetAndOutlivesIt) {
    GameObject& bee = GameObject::Create("Bee");
    sounds.Play("hum", {.target = bee.GetTransform()});
    bee.GetTransform().SetPosition({-3, 0, 0});
    bee.Destroy();
    host.Step(2);
    // The bee moved and went before the host stepped, yet its last place counts: wholly on the
    // left, at a third of 0.15.
    EXPECT_NEAR(Settled().left, 0.05f, Close);
    EXPECT_EQ(Settled().right, 0);
}

TEST_F(Sounds, APlaylistGoesRoundItsTracks) {
    music.StartPlaylist("Both");
    for (const char* track : {"low", "high", "low"}) {
        EXPECT_EQ(music.TrackName(), track);
        host.Advance(1.1f);
    }
}

} // namespace
} // namespace tendrio
