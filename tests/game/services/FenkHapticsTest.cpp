/*
 * Plays game events into a recording device and checks which vibrations come out and in which
 * form. The device notes presets, clips and stops as text, so one list shows what was felt and in
 * what order. Time is moved by hand before an event, since intervals and interruptions depend on
 * it.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "game/services/haptics/FenkHaptics.h"
#include "platform/async/Time.h"

namespace tendrio::game {
namespace {

using enum HapticEvent;
using testing::ElementsAre;

struct RecordingDevice : IHapticDevice {
    bool supported = true;
    std::vector<std::string> felt;

    bool IsSupported() const override { return supported; }
    void SetEnabled(bool) override {}
    void SetOutputLevel(float) override {}
    void SetFocus(bool) override {}
    float DurationOf(HapticPreset) const override { return 0.2f; }
    void Play(HapticPreset preset) override { felt.push_back(Name(preset)); }
    void Play(const HapticClip& clip) override { felt.push_back(clip.json); }
    void Stop() override { felt.push_back("stop"); }

    static std::string Name(HapticPreset preset) { return fmt::format("preset {}", static_cast<int>(preset)); }
};

const std::string Light = RecordingDevice::Name(HapticPreset::LightImpact);
const std::string Soft = RecordingDevice::Name(HapticPreset::SoftImpact);
const std::string Heavy = RecordingDevice::Name(HapticPreset::HeavyImpact);

class FenkHapticsTest : public testing::Test {
protected:
    void PlayAfter(float seconds, HapticEvent id, float scale = 1) {
        Time::Advance(seconds);
        haptics.Play(id, scale);
    }

    std::shared_ptr<RecordingDevice> device = std::make_shared<RecordingDevice>();
    // With this template a recorded clip reads as its amplitude, frequency and duration.
    FenkHaptics haptics{{}, device, "{amplitude} at {frequency} for {duration}"};
};

TEST_F(FenkHapticsTest, PulsesAreScaledAndRoundedToSteps) {
    // The results fit an amplitude of 0.5 and steps of 0.05: 0.47 becomes 0.45, 0.52 becomes 0.5,
    // and 4.5 is cut to 1.
    PlayAfter(1, StarCollect, 0.94f);
    PlayAfter(1, StarCollect, 1.04f);
    PlayAfter(1, StarCollect, 9);
    EXPECT_THAT(device->felt, ElementsAre("0.45 at 0.9 for 0.1", "0.5 at 0.9 for 0.1", "1 at 0.9 for 0.1"));
}

TEST_F(FenkHapticsTest, WithoutATemplateAPulseIsTheNearestPreset) {
    FenkHaptics(HapticProfile{}, device, std::nullopt).Play(StarCollect, 1);
    EXPECT_THAT(device->felt, ElementsAre(Light));
}

TEST_F(FenkHapticsTest, OnlyAStrongerVibrationInterrupts) {
    PlayAfter(1, BiomeChange);
    PlayAfter(0.02f, Death);
    // This and the next two events come 0.02, 0.07 and 0.12 s after Heavy began, within its 0.2 s,
    // and none gets through.
    PlayAfter(0.02f, ShieldBreak);
    PlayAfter(0.05f, BiomeChange);
    PlayAfter(0.05f, ShieldBreak);
    EXPECT_THAT(device->felt, ElementsAre(Soft, Heavy));

    haptics.Configure({.allowInterruption = false});
    PlayAfter(1, BiomeChange);
    PlayAfter(0.1f, ShieldBreak);
    EXPECT_THAT(device->felt, ElementsAre(Soft, Heavy, Soft));
}

TEST(FenkHapticsPriority, FollowsTheKindAndOnlyAPulsesFollowsItsAmplitude) {
    using enum HapticKind;
    // The `using enum` hides the strings Light, Soft and Heavy above. An emphasis has its
    // amplitude times 4, rounded with halves going to the even number: 0.375 gives 1.5 and 0.625
    // gives 2.5, both 2. A kind outside the enum has 0.
    const std::tuple<HapticKind, float, int> cases[] = {
        {None, 1, 0},          {Selection, 1, 0}, {Light, 0, 1},
        {Soft, 1, 1},          {Rigid, 1, 2},     {Medium, 0, 2},
        {Heavy, 0.1f, 3},      {Warning, 1, 3},   {Success, 0, 4},
        {Failure, 1, 4},       {Emphasis, 0, 0},  {Emphasis, 0.375f, 2},
        {Emphasis, 0.625f, 2}, {Emphasis, 1, 4},  {static_cast<HapticKind>(40), 1, 0},
    };
    for (const auto [kind, amplitude, priority] : cases)
        EXPECT_EQ(FenkHaptics::PriorityOf(kind, amplitude), priority) << static_cast<int>(kind) << " at " << amplitude;
}

TEST_F(FenkHapticsTest, AnEventsIntervalStartsOnlyWhenItIsFelt) {
    // Too faint to be felt, so it starts no interval and the next one at the same moment plays.
    // From there 0.2 s is too soon and 0.3 s is enough.
    PlayAfter(1, NearMiss, 0.01f);
    PlayAfter(0, NearMiss);
    PlayAfter(0.2f, NearMiss);
    EXPECT_EQ(device->felt.size(), 1u);
    PlayAfter(0.1f, NearMiss);
    EXPECT_EQ(device->felt.size(), 2u);
}

TEST_F(FenkHapticsTest, EverySwitchSilencesIt) {
    PlayAfter(1, HookRelease);
    PlayAfter(1, HapticEvent{-1});
    haptics.Configure({.enabled = false});
    PlayAfter(1, Death);

    haptics.Configure({});
    haptics.SetEnabled(false);
    // The second call finds the haptics already off, so one stop is recorded.
    haptics.SetEnabled(false);
    PlayAfter(1, Death);

    haptics.SetEnabled(true);
    device->supported = false;
    PlayAfter(1, Death);
    EXPECT_THAT(device->felt, ElementsAre("stop"));
}

} // namespace
} // namespace tendrio::game
