#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/AudioDevice.h"
#include "platform/graphics/Frame.h"
#include "platform/graphics/FrameRenderer.h"
#include "platform/host/window/FramePacer.h"
#include "platform/host/window/InputTranslator.h"
#include "platform/host/window/Window.h"
#include "platform/scene/Engine.h"

namespace tendrio {

/// Runs the engine in a desktop window, in real time. Make it, register the scenes, `Start` one and `Run`; destroying
/// the host then quits in order, while the window is still there.
///
/// When the environment variable TENDRIO_LAST_FRAME names a file, the window's last picture is saved there as a PNG.
/// With SDL_VIDEODRIVER=offscreen that shows what the real window draws on a machine that has no display.
class WindowHost {
public:
    struct Options {
        std::string title = "Tendrio";
        std::optional<WindowSize> size; ///< None fits the desktop.
    };

    /// Throws `GraphicsError` when there is no display or no OpenGL.
    explicit WindowHost(const Options& options);

    void Start(std::string_view firstScene) { _engine.Start(firstScene); }
    /// Returns when the window is closed, on SIGINT or SIGTERM, or once the application asks to quit.
    void Run();

private:
    void PumpEvents();
    void OnWindowEvent(int kind);
    void AdoptWindowShape();
    void RunFrame();
    void Draw();
    void WaitForNextFrame();
    void SaveLastFrame();

    Window _window;
    FrameRenderer _renderer;
    Engine _engine;
    std::optional<AudioDevice> _speakers;
    Frame _frame;
    PictureFit _fit;
    InputTranslator _input;
    FramePacer _pacer;
    FramePacer::Clock::time_point _lastFrame;
};

} // namespace tendrio
