#pragma once

#include "app/presentation/audio/AudioPlaybackOptions.h"
#include "framework/motion/steps/InstantSequences.h"

namespace tendrio::app {

/// The motion step that plays a sound of the audio service. Silent in a backward play.
class ServeAudioSequence final : public InstantSequence {
public:
    std::string ID;
    AudioChannelType Channel = AudioChannelType::SFX;
    AudioPresetType Preset = AudioPresetType::Simple2D;

private:
    void Act(const MotionPlaybackContext& context) override {
        if (context.IsForward()) AudioPlaybackOptions::Create(Channel).SetPreset(Preset).SetID(ID).PlayOneShot();
    }
};

} // namespace tendrio::app
