/*
 * Opens the game's window with an OpenGL ES 3 context and reports its size, pixel density and
 * refresh rate. The order matters: hints and the driver are chosen before SDL's video starts, the
 * GL attributes are set before the window is made, and the context is made from the window.
 * Failing to get the display, the window or the context throws GraphicsError, while a missing icon
 * is passed over.
 */
#include "platform/host/window/Window.h"

#include <vector>

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>
#include <png.h>

#include "platform/base/Files.h"
#include "platform/graphics/FrameRenderer.h"
#include "platform/graphics/Screen.h"

namespace tendrio {
namespace {

// A variable that is set but empty counts as not set.
bool IsSet(const char* variable) {
    const char* value = SDL_getenv(variable);
    return value && *value;
}

/// Left to itself, SDL falls back on a driver that shows nothing, and the game would run unseen.
void ChooseVideoDriver() {
    // An explicit choice goes first, so the offscreen driver works where there is no display.
    if (IsSet("SDL_VIDEODRIVER")) return;
    if (!IsSet("WAYLAND_DISPLAY") && !IsSet("DISPLAY")) {
        throw GraphicsError("There is no display to open a window on: neither DISPLAY nor WAYLAND_DISPLAY is set.");
    }
    // SDL tries the drivers in this order, so X11 is still there when Wayland fails.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, IsSet("WAYLAND_DISPLAY") ? "wayland,x11" : "x11");
}

// Hands the pointer on, so that it can wrap a call in the constructor's initialiser list, and
// reads SDL's error before another call can replace it.
template <class T>
T* RequireOpenGl(T* made) {
    if (!made)
        throw GraphicsError(std::string("The game needs OpenGL ES 3, which is not available: ") + SDL_GetError());
    return made;
}

WindowSize DesktopSize() {
    // The default size stands when SDL cannot tell the bounds.
    SDL_Rect room{0, 0, Screen::DefaultWidth, Screen::DefaultHeight};
    SDL_GetDisplayUsableBounds(0, &room);
    return {room.w, room.h};
}

SDL_Window* Open(const std::string& title, WindowSize size) {
    // SDL picks the window's pixel format from these attributes, so they have no effect on a
    // window that already exists.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                            SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
}

/// Graphics drivers keep memory in their statics. Were they unloaded with the window, a leak check would report it.
void KeepDriversLoaded() {
    for (const link_map* library = _r_debug.r_map; library; library = library->l_next) {
        // RTLD_NOLOAD loads nothing new, and RTLD_NODELETE marks what is already there to stay.
        // This has to come after the context is made, which is what brings the drivers in.
        dlopen(library->l_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

void SetIcon(SDL_Window* window) {
    png_image png{.version = PNG_IMAGE_VERSION};
    if (!png_image_begin_read_from_file(&png, ContentPath("icon.png").c_str())) return;
    png.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) return;

    const int width = static_cast<int>(png.width), height = static_cast<int>(png.height);
    // The surface borrows `pixels`, which must outlive it. SDL keeps its own copy of the icon, so
    // both can go at the end.
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, 4 * width, SDL_PIXELFORMAT_RGBA32);
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

} // namespace

Window::VideoSystem::VideoSystem() {
    ChooseVideoDriver();
    // A finger is reported as a finger only, and the click that focuses the window counts.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // SDL would otherwise ask an X11 compositor to step aside for the window.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // SDL holds the screensaver off unless told otherwise.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // From here on SIGINT and SIGTERM arrive as quit events.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw GraphicsError(std::string("The display could not be opened: ") + SDL_GetError());
    }
}

Window::VideoSystem::~VideoSystem() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Window::Window(const std::string& title, std::optional<WindowSize> size)
    : _window(RequireOpenGl(Open(title, size.value_or(OpeningSize(DesktopSize())))), SDL_DestroyWindow),
      _context(RequireOpenGl(SDL_GL_CreateContext(_window.get())), SDL_GL_DeleteContext) {
    SDL_SetWindowMinimumSize(_window.get(), Screen::DefaultWidth / 4, Screen::DefaultHeight / 4);
    KeepDriversLoaded();
    SetIcon(_window.get());
    // On a desktop SDL begins with text input on, so it is turned off until a frame asks for it.
    SetTextEntry(false);
}

PictureFit Window::Fit() const {
    WindowSize points, pixels;
    SDL_GetWindowSize(_window.get(), &points.width, &points.height);
    // On a high-DPI display this is larger than the size in points, and PictureFit needs both.
    SDL_GL_GetDrawableSize(_window.get(), &pixels.width, &pixels.height);
    return {points, pixels};
}

int Window::RefreshRate() const {
    // If SDL finds no mode, the zeroed rate is returned, and WindowHost then falls back on its
    // usual one.
    SDL_DisplayMode mode{};
    SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(_window.get()), &mode);
    return mode.refresh_rate;
}

void Window::SetTextEntry(bool active) {
    // WindowHost calls this after every frame, so SDL is troubled just when the state changes.
    if (active == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    active ? SDL_StartTextInput() : SDL_StopTextInput();
}

void Window::BringToFront() {
    // Raising alone does not bring back a minimised window.
    if (SDL_GetWindowFlags(_window.get()) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(_window.get());
    SDL_RaiseWindow(_window.get());
}

void Window::Present(bool waitForRefresh) {
    // The swap interval stays in force between frames, so it is set again just when the wish
    // changes.
    if (_waitsForRefresh != waitForRefresh) SDL_GL_SetSwapInterval(waitForRefresh ? 1 : 0);
    _waitsForRefresh = waitForRefresh;
    SDL_GL_SwapWindow(_window.get());
}

} // namespace tendrio
