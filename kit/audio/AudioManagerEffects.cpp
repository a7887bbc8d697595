/*
 * Passes effect requests to the SoundManager, with blank IDs filtered out on the way. Loops are
 * also filed under a number, so that callers keep a plain int instead of a voice, and throttled
 * requests are counted by key. Both tables live in one state for the whole process.
 */
#include <map>

#include <fmt/core.h>

#include "kit/audio/AudioManager.h"
#include "platform/audio/SoundManager.h"
#include "platform/base/Math.h"
#include "platform/base/ProcessState.h"

namespace tendrio::AudioManager {
namespace {

struct Effects {
    // Starts clear of NoLoop and moves on after each loop, so stopping an old id twice can't hit a
    // newer loop.
    int nextInstanceId = 1;
    std::map<int, std::shared_ptr<AudioVoice>> loopInstances;
    StringMap<std::int64_t> throttleCounts;
};

// Null for a blank ID or without a SoundManager, which Remember turns into NoLoop.
std::shared_ptr<AudioVoice> Play(std::string_view soundID, const SoundRequest& request = {}) {
    SoundManager* sounds = SoundManager::Instance();
    return sounds && Validate(soundID) ? sounds->Play(soundID, request) : nullptr;
}

int Remember(std::shared_ptr<AudioVoice> voice) {
    if (!voice) return NoLoop;
    auto& effects = ProcessState<Effects>();
    // Loops that ended by themselves are cleared out here, since nothing else removes them unless
    // StopInstance is called with their id.
    std::erase_if(effects.loopInstances, [](const auto& instance) { return instance.second->HasEnded(); });
    effects.loopInstances[effects.nextInstanceId] = std::move(voice);
    return effects.nextInstanceId++;
}

} // namespace

bool Validate(std::string_view soundID) {
    return !soundID.empty() && !soundID.starts_with('_');
}

void Trigger(std::string_view soundID) {
    Play(soundID);
}

void Trigger(std::string_view soundID, Vector3 position) {
    Play(soundID, {.position = position});
}

void Trigger(std::string_view soundID, Transform* followTarget) {
    if (followTarget) Play(soundID, {.target = followTarget});
}

void TriggerWithVolume(std::string_view soundID, float volume) {
    Play(soundID, {.volume = volume});
}

void TriggerWithPitch(std::string_view soundID, float pitch, float volume) {
    Play(soundID, {.volume = volume, .pitch = pitch});
}

void TriggerStep(std::string_view sequenceID, int step, int maxStep, float volume) {
    if (maxStep <= 0 || !Validate(sequenceID)) return;
    // For "coin" with a maxStep of 12, step 15 plays "coin_12" and step 0 plays "coin_01".
    TriggerWithVolume(fmt::format("{}_{:02}", sequenceID, Clamp(step, 1, maxStep)), volume);
}

void TriggerThrottled(std::string_view soundID, std::string_view throttleKey, int initial, int skip) {
    if (!Validate(soundID)) return;
    // This request is already counted. With initial 2 and skip 3 the period is 4: requests 1 and 2
    // play, 3 to 5 are silent, and 6 plays because `over` is then 4.
    const std::int64_t over = ++ProcessState<Effects>().throttleCounts[std::string(throttleKey)] - initial;
    const std::int64_t period = std::int64_t{skip} + 1;
    // A skip of -1 makes the period 0, which must not reach the modulo; then just the initial
    // requests play.
    if (over <= 0 || (period != 0 && over % period == 0)) Trigger(soundID);
}

void ResetThrottle(std::string_view throttleKey) {
    ProcessState<Effects>().throttleCounts.erase(std::string(throttleKey));
}

int PlayLoop(std::string_view soundID) {
    return Remember(Play(soundID));
}

int PlayLoop(std::string_view soundID, Transform* target) {
    return target ? Remember(Play(soundID, {.target = target})) : NoLoop;
}

void StopInstance(int instanceId) {
    // The entry leaves the map before its voice is stopped, and an unknown id extracts an empty
    // node.
    if (const auto instance = ProcessState<Effects>().loopInstances.extract(instanceId)) instance.mapped()->Stop();
}

void Stop(std::string_view soundID) {
    SoundManager* sounds = SoundManager::Instance();
    if (sounds && Validate(soundID)) sounds->Stop(soundID);
}

void PauseAll() {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->SetPaused(true);
}

void ResumeAll() {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->SetPaused(false);
}

} // namespace tendrio::AudioManager
