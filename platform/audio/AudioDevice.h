#pragma once

#include <cstdint>

#include "platform/base/Event.h"

namespace tendrio {

class AudioEngine;

/// The speakers: while one exists they pull the `AudioEngine`'s stream, but for when the app is paused. A machine
/// without any is no error; the game just runs silent. The host must drop it before the engine.
class AudioDevice {
public:
    AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice();

    bool IsOpen() const { return _id != 0; }

private:
    AudioEngine& _engine;
    bool _driverStarted = false;
    std::uint32_t _id = 0;
    Subscription _pauseChanged;
};

} // namespace tendrio
