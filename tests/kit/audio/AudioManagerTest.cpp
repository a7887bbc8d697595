/*
 * Drives the audio facade's free functions against a real sound manager and mixer on a headless
 * host, and judges them by the samples that come out. The fixture builds sound groups on one
 * steady clip of level 1, so a measured level is directly the product of the gains on its way.
 * Tests that need mix states or volume settings also add a behaviour that carries the mixer, while
 * the others do without. Mix state, throttle counts and loop numbers belong to the facade rather
 * than the fixture, so the tests rely on the reset of process state between them.
 */
#include <gtest/gtest.h>

#include "kit/audio/AudioEventTrigger.h"
#include "kit/audio/AudioManager.h"
#include "kit/audio/AudioManagerBehaviour.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoundManager.h"
#include "platform/host/HeadlessHost.h"
#include "platform/scene/Scenes.h"
#include "tests/main/ExpectedLog.h"
#include "tests/support/Listening.h"

namespace tendrio::AudioManager {
namespace {

using namespace AudioMixParamID;

class Facade : public testing::Test {
protected:
    Facade() {
        RegisterSteadyClip("steady", 1);
        for (const char* id : {"a_b", "_none", "combo_01", "combo_07", "combo_20"}) groups.push_back({id, {"steady"}});
        // This loop goes out through the "Effects" group, so it shows what snapshots do to the
        // level.
        groups.push_back({.id = "hum", .clips = {"steady"}, .loop = true, .output = mixer->FindGroup("Effects")});
        sounds = &GameObject::Create("Sounds").AddComponent<SoundManager>(groups);
    }

    void AddBehaviour(const std::string& name) {
        // The pair Rewind to Game and the state Rewind are both listed twice. The first entry
        // counts: two seconds rather than nine, and the "Low" snapshot rather than null.
        GameObject::Create(name).AddComponent<AudioManagerBehaviour>(AudioManagerBehaviour::Settings{
            .audioMixer = mixer,
            .mixStateTransitions = {{MixState::Rewind, MixState::Game, 2}, {MixState::Rewind, MixState::Game, 9}},
            .mixStateSnapshots = {{MixState::Game, mixer->FindSnapshot("Full")},
                                  {MixState::Rewind, mixer->FindSnapshot("Low")},
                                  {MixState::Rewind, nullptr}}});
    }

    bool TakePlayed(std::string_view id) {
        const bool played = sounds->IsPlaying(id);
        // Stopping the sound here lets the next request be judged on its own.
        Stop(id);
        return played;
    }

    // Members are built in this order and destroyed in reverse, so the host stands before the
    // mixer is created and goes after it.
    HeadlessHost host;
    std::shared_ptr<AudioMixer> mixer = AudioMixer::Create(
        {.groups = {{"Effects", "", VOL_MasterSFX}, {"Music", "", VOL_MasterMUSIC}, {"Air", "", VOL_AmbianceMusicOn}},
         .snapshots = {{"Full"}, {"Low", {{"Effects", -40}}}}});
    std::vector<SoundGroup> groups;
    SoundManager* sounds = nullptr;
};

TEST_F(Facade, BlankIdsPlayNothingAndStepsAreHeldToTheirFamily) {
    Trigger("");
    Trigger("_none");
    Trigger("a_b", nullptr);
    // An upper limit of 0 leaves no step to play, so even the existing "combo_07" stays silent.
    TriggerStep("combo", 7, 0);
    EXPECT_EQ(Settled().left, 0);
    EXPECT_EQ(LogCount("No sound group"), 0);

    // Steps are held between 1 and the limit of 20 and written with two digits: 0 plays "combo_01"
    // and 25 plays "combo_20".
    for (const auto& [step, id] : {std::pair{0, "combo_01"}, {7, "combo_07"}, {25, "combo_20"}}) {
        TriggerStep("combo", step, 20);
        EXPECT_TRUE(TakePlayed(id)) << id;
    }
    TriggerWithPitch("a_b", 4, 0.25f);
    EXPECT_FLOAT_EQ(Settled().left, 0.25f);
    // At pitch 4 the clip runs four times as fast, so it is over within this quarter of a second.
    EXPECT_EQ(Listen(0.25f).back().left, 0);

    // A placeholder ID stops nothing either, even where the package has a group of that name.
    sounds->Play("_none");
    Stop("_none");
    EXPECT_TRUE(sounds->IsPlaying("_none"));
}

TEST_F(Facade, AThrottlePlaysTheFirstRequestsAndThenEverySoMany) {
    // The first two requests play, then one after every `skip` silent ones: with 2, requests three
    // and four are dropped and five plays. Zero drops nothing, and a negative value silences all
    // that follow the first two.
    for (const auto& [skip, expected] : {std::pair{1, "xx.x.x."}, {0, "xxxxxxx"}, {-1, "xx....."}, {2, "xx..x.."}}) {
        ResetThrottle("key");
        // A placeholder ID must not use up a request. If it were counted, the first pattern would
        // read "x.x.x.x".
        TriggerThrottled("_none", "key", 2, skip);
        std::string heard;
        for (int request = 0; request < 7; ++request) {
            TriggerThrottled("a_b", "key", 2, skip);
            heard += TakePlayed("a_b") ? 'x' : '.';
        }
        EXPECT_EQ(heard, expected);
    }
}

TEST_F(Facade, LoopsAreStoppedOneByOne) {
    EXPECT_EQ(PlayLoop("hum"), 1);
    EXPECT_EQ(PlayLoop("unknown"), NoLoop);
    // The unknown group took no number, so this loop is 2.
    EXPECT_EQ(PlayLoop("hum"), 2);
    // Stopping a loop twice, or a number that was never given out, must leave loop 2 playing.
    for (const int id : {1, 1, NoLoop, 99}) StopInstance(id);
    host.Advance(2);
    EXPECT_TRUE(sounds->IsPlaying("hum"));
    StopInstance(2);
    EXPECT_FALSE(sounds->IsPlaying("hum"));
}

TEST_F(Facade, AnEventTriggerStopsItsLoopOnlyWhenAskedTo) {
    // The stopping case comes first because the other one leaves "hum" running, which would
    // satisfy the check for the next trigger's start.
    for (const bool stop : {true, false}) {
        auto& trigger = GameObject::Create("Torch").AddComponent<AudioEventTrigger>(
            AudioEventTrigger::Settings{.soundID = "hum", .loopOnStart = true, .stopOnDisable = stop});
        host.Step();
        ASSERT_TRUE(sounds->IsPlaying("hum"));
        trigger.SetActive(false);
        EXPECT_EQ(sounds->IsPlaying("hum"), !stop);
    }
}

TEST_F(Facade, ALockKeepsOnlyTheLastRequest) {
    LockMixState(MixState::Video);
    // Requests made under a lock wait, and a later one replaces an earlier one, so unlocking goes
    // to GameOver and not to Menu.
    SetMixState(MixState::Menu);
    SetMixState(MixState::GameOver);
    EXPECT_EQ(CurrentMixState(), MixState::Video);
    UnlockMixState();
    EXPECT_EQ(CurrentMixState(), MixState::GameOver);

    LockMixState(MixState::Video);
    SetMixState(MixState::Menu);
    // Locking again discards the waiting Menu, so neither the unlock nor the pop moves the state
    // away from Advert.
    LockMixState(MixState::Advert);
    UnlockMixState();
    PopMixState();
    EXPECT_EQ(CurrentMixState(), MixState::Advert);
}

TEST_F(Facade, PushAndPopFadeOverTheTimeOfTheirPair) {
    AddBehaviour("Audio");
    SetMixState(MixState::Game);
    PlayLoop("hum");
    PushMixState(MixState::Rewind);
    // No time is listed for Game to Rewind, so the default applies. At its end the snapshot's -40
    // dB turn level 1 into 0.01.
    EXPECT_NEAR(Listen(DefaultMixTransitionTime).back().left, 0.01f, 1e-4f);
    PopMixState();
    EXPECT_EQ(CurrentMixState(), MixState::Game);
    // One of the two listed seconds has passed, so the fade is halfway from -40 to 0 dB, and -20
    // dB is a level of 0.1. The duplicate entry of nine seconds would still be near -36 dB.
    EXPECT_NEAR(Listen(1).back().left, 0.1f, 1e-3f);
}

TEST_F(Facade, SettingsBecomeDecibels) {
    AddBehaviour("Audio");
    host.Step();
    const auto expectLevel = [&](const char* parameter, float decibels) {
        EXPECT_NEAR(*mixer->GetFloat(parameter), decibels, 0.001f) << parameter;
    };
    // A volume v becomes 20 · log10(v) decibels, so these starting levels are volumes of 0.7 and
    // 0.3.
    expectLevel(VOL_MasterMUSIC, -3.098f);
    expectLevel(VOL_AmbianceMusicOn, -10.458f);
    // 0.5 gives -6.02 dB and 0.0001 gives -80 dB, while 7 is held to 1 and so gives 0 dB.
    for (const auto& [volume, decibels] : {std::pair{0.5f, -6.0206f}, {0.0001f, -80}, {7, 0}}) {
        SetMusicVolume(volume);
        expectLevel(VOL_MasterMUSIC, decibels);
    }
    SetMusicEnabled(false);
    expectLevel(VOL_MasterMUSIC, -80);
    // Turning the music off raises this parameter from its lower level to 0 dB.
    expectLevel(VOL_AmbianceMusicOn, 0);

    SetSoundEnabled(false);
    // A volume set while sound is off is kept but not heard; it takes effect when sound is turned
    // on again, as 20 · log10(0.8) = -1.938 dB.
    SetSFXVolume(0.8f);
    expectLevel(VOL_MasterSFX, -80);
    EXPECT_TRUE(sounds->Muted());
    SetSoundEnabled(true);
    expectLevel(VOL_MasterSFX, -1.938f);
    EXPECT_FALSE(sounds->Muted());
    EXPECT_EQ(sounds->MasterVolume(), 0.8f);
}

TEST_F(Facade, TheFirstBehaviourWithAMixerStays) {
    // Initialize runs before either behaviour exists, and still "First" is the one that remains.
    Initialize();
    AddBehaviour("First");
    AddBehaviour("Second");
    host.Step();
    const auto left = Scenes::FindComponents<AudioManagerBehaviour>();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]->Name(), "First");
    EXPECT_TRUE(left[0]->Owner().IsKeptAcrossScenes());
    EXPECT_EQ(CurrentMixState(), MixState::Video);
}

TEST_F(Facade, SoundReturnsWithTheFocusEvenWithoutAPlaylistController) {
    Initialize();
    PlayLoop("hum");
    host.SetFocused(false);
    EXPECT_EQ(Settled().left, 0);
    host.SetFocused(true);
    EXPECT_EQ(Settled().left, 1);
}

} // namespace
} // namespace tendrio::AudioManager
