#include "platform/audio/AudioDevice.h"

#include <utility>

#include <SDL.h>
#include <dlfcn.h>

#include "platform/audio/AudioEngine.h"
#include "platform/base/Log.h"
#include "platform/scene/Application.h"

namespace tendrio {
namespace {

/// About 12 ms: a tap's sound comes within a frame.
constexpr Uint16 BufferFrames = 512;

void FillBuffer(void* engine, Uint8* buffer, int bytes) {
    static_cast<AudioEngine*>(engine)->Mix({reinterpret_cast<StereoFrame*>(buffer), bytes / sizeof(StereoFrame)});
}

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

/// Without a sound card ALSA prints eight lines of its own; SDL's one error says it all.
void QuietenAlsa() {
    using Handler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
    const auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(IgnoreAlsaError);
}

SDL_AudioDeviceID OpenDefaultOutput(AudioEngine& engine) {
    const SDL_AudioSpec format{.freq = AudioEngine::SampleRate,
                               .format = AUDIO_F32SYS,
                               .channels = 2,
                               .samples = BufferFrames,
                               .callback = FillBuffer,
                               .userdata = &engine};
    return SDL_OpenAudioDevice(nullptr, SDL_FALSE, &format, nullptr, 0);
}

} // namespace

AudioDevice::AudioDevice() : _engine(AudioEngine::Instance()) {
    QuietenAlsa();
    _driverStarted = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (_driverStarted) _id = OpenDefaultOutput(_engine);
    if (!IsOpen()) {
        Log::Info("No audio device, so the game runs silent ({})", SDL_GetError());
        // Left running, the driver looks for a sound card ten times a second.
        if (std::exchange(_driverStarted, false)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    _engine._hasDevice = true;
    Application& app = Application::Get();
    _pauseChanged = app.PauseChanged.SubscribeScoped([this](bool paused) { SDL_PauseAudioDevice(_id, paused); });
    SDL_PauseAudioDevice(_id, app.IsPaused());
}

AudioDevice::~AudioDevice() {
    if (IsOpen()) SDL_CloseAudioDevice(_id);
    if (_driverStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _engine._hasDevice = false;
}

} // namespace tendrio
