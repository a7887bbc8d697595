#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/host/window/PictureFit.h"

struct SDL_Window;

namespace tendrio {

/// The desktop window, with an OpenGL ES 3 context that is current for as long as it lives.
class Window {
public:
    /// With no `size` it fits the desktop. Throws `GraphicsError` when there is no display or no OpenGL.
    Window(const std::string& title, std::optional<WindowSize> size);

    PictureFit Fit() const;
    /// Of the display that the window is on, in hertz; 0 when unknown.
    int RefreshRate() const;

    /// Turns the input method, and with it text events, on or off.
    void SetTextEntry(bool active);
    void BringToFront();
    void Present(bool waitForRefresh);

private:
    struct VideoSystem {
        VideoSystem();
        ~VideoSystem();
        VideoSystem(const VideoSystem&) = delete;
        VideoSystem& operator=(const VideoSystem&) = delete;
    };

    VideoSystem _video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> _window;
    std::unique_ptr<void, void (*)(void*)> _context;
    std::optional<bool> _waitsForRefresh;
};

} // namespace tendrio
