/*
 * Runs the real-time loop: events are pumped, the engine runs a frame, the frame is drawn and
 * presented, and the loop sleeps until the next is due. `_fit` ties drawing to input, since the
 * same fit places the picture in the window and turns pointer positions into places in it; it is
 * renewed whenever the window changes size or display. Settings such as vertical sync and the
 * frame rate are read from the Application on every round, so a change takes effect at once.
 */
#include "platform/host/WindowHost.h"

#include <cstdlib>
#include <thread>

#include <SDL_events.h>

#include "platform/base/Log.h"
#include "platform/graphics/Screen.h"
#include "platform/graphics/Screenshot.h"
#include "platform/input/Input.h"
#include "platform/scene/Application.h"

namespace tendrio {
namespace {

using Clock = FramePacer::Clock;

// In OpenGL, 0 names the window's own framebuffer.
constexpr unsigned WindowFramebuffer = 0;
constexpr double UsualRefreshRate = 60;
/// SDL's own wait spins while a gamepad is open, and misses a signal that another thread took.
constexpr std::chrono::milliseconds MinimisedNap{200};

} // namespace

WindowHost::WindowHost(const Options& options) : _window(options.title, options.size), _fit(_window.Fit()) {
    AdoptWindowShape();
}

void WindowHost::Run() {
    const Application& application = Application::Get();
    // Counting starts here, so what was loaded before Run does not lengthen the first frame.
    _lastFrame = Clock::now();
    for (PumpEvents(); !application.QuitRequested(); PumpEvents()) {
        if (_engine.ServeForegroundRequest()) _window.BringToFront();
        // Events are still pumped between naps, so the window can be restored or closed.
        // `_lastFrame` stands still meanwhile, and the next RunFrame measures the whole pause.
        if (application.IsPaused()) {
            _engine.Doze();
            std::this_thread::sleep_for(MinimisedNap);
            continue;
        }
        RunFrame();
        Draw();
        _window.Present(application.verticalSync);
        // Finding the sound server can be slow, so the first picture goes out before it.
        if (!_speakers) {
            Log::Info("[Window] The first picture is up.");
            _speakers.emplace();
        }
        WaitForNextFrame();
    }
    SaveLastFrame();
}

void WindowHost::PumpEvents() {
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_QUIT) Application::Get().Quit();
        if (event.type == SDL_WINDOWEVENT) OnWindowEvent(event.window.event);
        // Window events go through here as well, because losing the focus also interrupts input.
        // The fit is renewed above first, so the translation uses the present one.
        if (auto input = _input.Translate(event, _fit)) Input::Feed(std::move(*input));
    }
}

void WindowHost::OnWindowEvent(int kind) {
    switch (kind) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: return _engine.SetFocused(true);
        case SDL_WINDOWEVENT_FOCUS_LOST: return _engine.SetFocused(false);
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: return _engine.SetPaused(true);
        case SDL_WINDOWEVENT_RESTORED:
        // A minimised window can also come back maximised, which has to end the pause too.
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: return _engine.SetPaused(false);
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        // Another display can have a different refresh rate or pixel density, even when the window
        // keeps its size.
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: return AdoptWindowShape();
    }
}

void WindowHost::AdoptWindowShape() {
    _fit = _window.Fit();
    // The engine is told the picture's size, without the margins around it.
    Screen::SetSize(_fit.Picture().width, _fit.Picture().height);
    Application::Get().displayRefreshRate = _window.RefreshRate();
}

void WindowHost::RunFrame() {
    const Clock::time_point now = Clock::now();
    _engine.RunFrame(std::chrono::duration<float>(now - _lastFrame).count());
    // The same reading ends this frame's time and starts the next one's, so the time spent in the
    // engine is not lost.
    _lastFrame = now;
    _window.SetTextEntry(Input::TextEntryActive());
}

void WindowHost::Draw() {
    Log::Exceptions([this] { _frame.Compose(); });
    _renderer.Draw(_frame, {WindowFramebuffer, _fit.Pixels().width, _fit.Pixels().height, _fit.Picture()});
}

void WindowHost::WaitForNextFrame() {
    const Application& application = Application::Get();
    // SDL gives a rate of 0 when it does not know the display's.
    const double displayRate = application.displayRefreshRate > 0 ? application.displayRefreshRate : UsualRefreshRate;
    // Some drivers ignore vertical sync. A pace just above the display's holds those back and leaves the others alone.
    constexpr double SyncHeadroom = 1.05;
    const double targetRate = application.targetFrameRate > 0 ? application.targetFrameRate : displayRate;
    // With vertical sync `targetFrameRate` has no say. At 60 Hz the pace is 63 frames a second, or
    // 15.9 ms each, so a working sync at 16.7 ms sets the speed.
    const double rate = application.verticalSync ? displayRate * SyncHeadroom : targetRate;
    std::this_thread::sleep_until(_pacer.NextFrame(Clock::now(), rate));
}

void WindowHost::SaveLastFrame() {
    const char* file = std::getenv("TENDRIO_LAST_FRAME");
    if (!file || !*file) return;
    // What has been presented can no longer be read.
    Draw();
    Screenshot::ReadFramebuffer(_fit.Pixels().width, _fit.Pixels().height).SavePng(file);
}

} // namespace tendrio
