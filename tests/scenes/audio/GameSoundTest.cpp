/*
 * Listens to the game's sounds and music instead of trusting their configuration. Clips are
 * decoded and measured for peak, loudness and clicks, while the fixture runs the audio system on a
 * headless host and measures what comes out of the mix. Time passes when a test advances the host
 * or listens, so the volumes in the middle of a fade can be worked out. The switching tests rest
 * on one timing: two seconds of fading out, then two of fading in.
 */
#include <regex>

#include <gtest/gtest.h>

#include "game/core/config/GameConfig.h"
#include "game/services/audio/FenkAudio.h"
#include "kit/audio/AudioManager.h"
#include "platform/audio/PlaylistController.h"
#include "platform/audio/SoundManager.h"
#include "platform/base/Files.h"
#include "platform/host/HeadlessHost.h"
#include "platform/scene/Scenes.h"
#include "scenes/audio/GameSound.h"
#include "tests/main/ExpectedLog.h"
#include "tests/support/Listening.h"

namespace tendrio::scenes {
namespace {

using namespace AudioManager;
using game::AudioBank;

// Throws when the clip is missing, so that the failure names the path instead of showing up as
// silence.
std::vector<StereoFrame> Decode(const std::string& path) {
    const auto clip = Resources::Load<AudioClip>(path);
    if (!clip) throw std::runtime_error("There is no clip " + path);
    std::vector<StereoFrame> frames(clip->Frames());
    clip->OpenReader()->Read(0, frames);
    return frames;
}

float Decibels(std::span<const StereoFrame> frames) {
    double energy = 0;
    for (const auto [left, right] : frames) energy += left * left + right * right;
    // The mean power of both channels, where full scale is 0 dB: a steady 0.1 on each side gives
    // 0.02 / 2 = 0.01, which is -20 dB.
    return static_cast<float>(10 * std::log10(energy / 2 / static_cast<double>(frames.size())));
}

/// A click shows as a sudden bend of the wave: the one across the seam must be no sharper than those near it.
void ExpectSeamless(const std::vector<StereoFrame>& loop) {
    constexpr int Near = 1000;
    const auto length = static_cast<int>(loop.size());
    // The bend is the second difference of the left channel: 0.1, 0.2, 0.3 gives 0, while 0.1,
    // 0.2, 0.1 gives 0.2. Indexes wrap, so -1 is the last frame.
    const auto bendAt = [&](int i) {
        const auto at = [&](int index) { return loop[PositiveMod(index, length)].left; };
        return std::abs(at(i - 1) - 2 * at(i) + at(i + 1));
    };
    float sharpest = 0;
    // The bends at 0 and -1 are left out, because their three samples reach across the seam. They
    // are what is compared with the rest.
    for (int i = 1; i < Near; ++i) sharpest = std::max({sharpest, bendAt(i), bendAt(-1 - i)});
    EXPECT_LE(std::max(bendAt(0), bendAt(-1)), sharpest);
}

void ExpectSoundClip(const std::string& path, bool loops) {
    SCOPED_TRACE(path);
    const std::vector<StereoFrame> frames = Decode(path);
    EXPECT_GT(PeakOf(frames), 0.08f);
    EXPECT_LT(PeakOf(frames), 0.8f);
    // A loop may start and end away from silence, as long as its two ends join.
    if (loops) return ExpectSeamless(frames);
    EXPECT_LT(PeakOf({{frames.front(), frames.back()}}), 0.01f) << "it starts or ends with a click";
}

/// Read from the header, so that an ID cannot be added without a sound.
std::vector<std::string> AllSoundIds() {
    const std::string header = ReadFile(TENDRIO_SOUND_IDS_HEADER).value();
    const std::regex constant(R"re(= "([a-z0-9]+_\w+)")re");
    std::vector<std::string> ids(std::sregex_token_iterator(header.begin(), header.end(), constant, 1), {});
    // The combo ids are built from the step number with two digits, so step 3 gives combo_03.
    for (int step = 1; step <= AudioConfig::ComboLadderSteps; ++step) ids.push_back(fmt::format("combo_{:02}", step));
    return ids;
}

// Registers the sounds before the host starts its empty scene, then lets half a second pass in the
// Game mix, so that each test begins from the same running state.
class GameSound : public testing::Test {
protected:
    GameSound() {
        RegisterAudio();
        Scenes::Register("Empty", [] {});
        host.Start("Empty");
        SetMixState(MixState::Game);
        host.Advance(0.5f);
    }

    // The name must belong to an existing controller, since the result of the search is
    // dereferenced unchecked.
    static PlaylistController& Controller(std::string_view name) { return *PlaylistController::Find(name); }

    HeadlessHost host;
};

TEST_F(GameSound, EveryIdIsAudibleAndNothingClips) {
    const std::vector<std::string> ids = AllSoundIds();
    // Without this, a pattern that matched nothing in the header would let the loop pass without
    // testing a sound.
    ASSERT_GT(ids.size(), 90u);
    for (const std::string& id : ids) {
        const SoundGroup* group = SoundManager::Instance()->FindGroup(id);
        ASSERT_TRUE(group) << id;
        for (const std::string& clip : group->clips) ExpectSoundClip(clip, group->loop);
        Trigger(id);
        EXPECT_GT(PeakOf(Listen(0.4f)), 0.02f) << id;
        // The sound has to be gone before the next id is triggered, or its tail could pass for
        // that one.
        Stop(id);
        Settled();
    }
}

TEST_F(GameSound, TheSoundTableAndTheAppHaveTheirClips) {
    for (const AudioBank::Default& row : AudioBank::Defaults()) {
        for (const std::string& stem : row.Stems) ExpectSoundClip(AudioBank::SfxResourcePath + stem, false);
    }
    ExpectSoundClip(SuccessClip, false);
}

class Music : public testing::TestWithParam<std::string> {};

TEST_P(Music, IsALongSeamlessLoopAsLoudAsTheOthers) {
    const std::vector<StereoFrame> frames = Decode(AudioBank::MusicResourcePath + GetParam());
    EXPECT_GE(frames.size(), 30u * AudioEngine::SampleRate);
    EXPECT_LT(PeakOf(frames), 0.8f);
    // Each track lies between -23 and -20 dB, so no two differ by more than 3 dB.
    EXPECT_NEAR(Decibels(frames), -21.5f, 1.5f);
    ExpectSeamless(frames);
}

INSTANTIATE_TEST_SUITE_P(Tracks, Music, testing::Values("menu", "midnight", "ember", "verdant", "glacial", "violet"),
                         [](const auto& track) { return track.param; });

TEST_F(GameSound, TheMenuTrackPlaysThroughTheMixStates) {
    EXPECT_EQ(PeakOf(Listen(0.1f)), 0) << "no playlist starts by itself";
    game::GameAudioConfig config;
    FillGameAudio(config);
    game::FenkAudio audio(GameObject::Create("Game"), config.bank, 8, 8,
                          Resources::Load<AudioMixerGroup>(config.outputMixerGroup),
                          Resources::Load<AudioMixerGroup>(config.menuMusicMixerGroup));
    audio.PlayMainMenuMusic();
    audio.Tick(2);
    EXPECT_GT(PeakOf(Listen(0.5f)), 0.05f);
    LockMixState(MixState::Video);
    host.Advance(0.5f);
    EXPECT_EQ(PeakOf(Listen(0.1f)), 0);
}

TEST_F(GameSound, ASwitchFadesOutAndThenIn) {
    PlayMenuMusic();
    host.Advance(3);
    EXPECT_FALSE(Controller("MenuMusic").IsPlaying()) << "the menu counts as asked for from the start";
    // Stopping clears the standing request, so the same call now starts the menu track.
    StopAllMusicImmediate();
    PlayMenuMusic();
    host.Advance(5);
    EXPECT_EQ(Controller("MenuMusic").TrackName(), "menu");

    PlayLevelMusic(2);
    host.Advance(1);
    // Asking again for the same level must not restart the switch. One second in, the menu is at
    // half volume. At three seconds it has stopped, with its volume back at 1 for the next use,
    // and the level's track is halfway in.
    PlayLevelMusic(2);
    EXPECT_NEAR(Controller("MenuMusic").Volume(), 0.5f, 0.02f);
    EXPECT_FALSE(Controller("GameMusic").IsPlaying());
    host.Advance(2);
    EXPECT_FALSE(Controller("MenuMusic").IsPlaying());
    EXPECT_EQ(Controller("MenuMusic").Volume(), 1);
    EXPECT_EQ(Controller("GameMusic").TrackName(), "ember");
    EXPECT_NEAR(Controller("GameMusic").Volume(), 0.5f, 0.03f);
}

TEST_F(GameSound, ANewRequestEndsTheRunningSwitch) {
    ExpectLog("No playlist configured for level 9");
    PlayLevelMusic(9);
    host.Advance(1);
    PlayEndGameMusic();
    // The new request counts its own two seconds from its start. After 1.5 of them nothing plays
    // yet, although 2.5 have passed since the first request.
    host.Advance(1.5f);
    EXPECT_FALSE(Controller("GameMusic").IsPlaying());
    host.Advance(1);
    EXPECT_EQ(Controller("GameMusic").PlaylistName(), "EndGame");
}

TEST_F(GameSound, ATriggeredTrackIsHeardAgainAfterAFadeOut) {
    // The second round shows that the fade to silence did not leave the controller's volume down.
    for (const char* track : {"violet", "menu"}) {
        TriggerMusic(track);
        EXPECT_EQ(Controller(MusicControllerName).TrackName(), track);
        EXPECT_GT(PeakOf(Listen(0.3f)), 0.05f);
        StopMusic(1);
        host.Advance(1.1f);
        EXPECT_FALSE(Controller(MusicControllerName).IsPlaying());
    }
}

} // namespace
} // namespace tendrio::scenes
