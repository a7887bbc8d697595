#pragma once

#include <string>

#include "kit/audio/AudioManager.h"
#include "platform/scene/Component.h"

namespace tendrio {

/// Plays a sound at chosen moments of its object's life.
class AudioEventTrigger : public Component {
public:
    struct Settings {
        std::string soundID;
        bool playOnAwake = false;
        bool playOnStart = false;
        bool playOnDisable = false;
        bool playOnDestroy = false;
        /// The loop follows the object.
        bool loopOnStart = false;
        bool stopOnDisable = false;
    };

    explicit AudioEventTrigger(Settings settings) : _settings(std::move(settings)) {}

protected:
    void OnCreate() override { PlayIf(_settings.playOnAwake); }
    void OnFirstFrame() override;
    void OnDisable() override;
    void OnDestroy() override { PlayIf(_settings.playOnDestroy); }

private:
    void PlayIf(bool wanted) const;

    Settings _settings;
    int _loopHandle = AudioManager::NoLoop;
};

/// Marks an object as one that refers to sound IDs.
class AudioIDReference : public Component {};

} // namespace tendrio
