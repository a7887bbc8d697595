/*
 * Runs a real SDL window host without a display and checks what the application hears, where input
 * lands, what is drawn and how start-up fails. All tests but the last pass a list of steps to Run,
 * which builds a host, takes one step at the end of each frame and collects the application's
 * events in order. Steps push SDL events or raise signals, and the host acts on them after the
 * step has returned. The last step has to bring about the quit, because one more frame counts as a
 * failure.
 */
#include <csignal>
#include <cstdlib>

#include <SDL.h>
#include <SDL_image.h>
#include <gmock/gmock.h>

#include "platform/base/Files.h"
#include "platform/graphics/Overlay.h"
#include "platform/host/WindowHost.h"
#include "platform/input/Input.h"
#include "platform/scene/Application.h"

namespace tendrio {
namespace {

using testing::ElementsAre;

void Push(SDL_Event event) {
    SDL_PushEvent(&event);
}

void PushWindowEvent(SDL_WindowEventID kind) {
    Push({.window = {.type = SDL_WINDOWEVENT, .event = static_cast<Uint8>(kind)}});
}

/// The real window, on the video driver that needs no display.
class RealWindow : public testing::Test {
protected:
    // SDL reads this variable when its video part starts, so it has to be set before a test builds
    // its host.
    RealWindow() { setenv("SDL_VIDEODRIVER", "offscreen", true); }
    ~RealWindow() override { unsetenv("TENDRIO_LAST_FRAME"); }

    /// Takes one of the steps in each frame, and returns what the application heard until the host was gone.
    std::vector<std::string> Run(const std::vector<std::function<void()>>& steps) {
        std::vector<std::string> heard;
        std::size_t frame = 0;
        {
            // The inner block ends the host while heard and frame, which the handlers hold by
            // reference, are still alive. Events raised during shutdown are therefore recorded
            // too.
            WindowHost host({.size = WindowSize{990, 844}});
            Application& app = Application::Get();
            app.FocusChanged.Subscribe([&](bool focused) { heard.push_back(focused ? "focus" : "blur"); });
            app.PauseChanged.Subscribe([&](bool paused) { heard.push_back(paused ? "pause" : "resume"); });
            app.Quitting.Subscribe([&] { heard.push_back("quit"); });
            app.Suspending.Subscribe([&] { heard.push_back("save"); });
            app.On(FramePhase::End).Subscribe([&] {
                // A frame beyond the list is reported and then quits, so a host that misses the
                // expected quit fails the test instead of running for ever.
                if (frame < steps.size()) return steps[frame++]();
                ADD_FAILURE() << "A frame ran after the last step";
                app.Quit();
            });
            host.Run();
        }
        EXPECT_EQ(frame, steps.size());
        return heard;
    }
};

TEST_F(RealWindow, ClosingAndSignalsQuitInOrder) {
    EXPECT_THAT(Run({[] { Push({.type = SDL_QUIT}); }}), ElementsAre("quit", "save"));
    EXPECT_THAT(Run({[] { std::raise(SIGTERM); }}), ElementsAre("quit", "save"));
    // A shell starts background jobs with this one ignored.
    std::signal(SIGINT, SIG_DFL);
    EXPECT_THAT(Run({[] { std::raise(SIGINT); }}), ElementsAre("quit", "save"));
}

TEST_F(RealWindow, MinimisingSavesAndStopsTheFrames) {
    const auto minimiseAndRestore = [] {
        PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
        PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    };
    const auto minimiseAndCloseLater = [] {
        PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
        // The signal is raised while the pause is being announced and no step is left, so the host
        // has to quit without running another frame.
        Application::Get().PauseChanged.Subscribe([](bool) { std::raise(SIGTERM); });
    };
    EXPECT_THAT(Run({minimiseAndRestore, minimiseAndCloseLater}),
                ElementsAre("blur", "pause", "save", "resume", "pause", "save", "quit", "save"));
}

TEST_F(RealWindow, InputArrivesInPixelsOfThePicture) {
    const auto act = [] {
        // The picture is 390 wide in a window of 990, so it starts at x = 300. The centre of mouse
        // pixel (310, 43) is then 10.5 from its left edge and 844 - 43.5 = 800.5 from its bottom,
        // as y points up.
        Push({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 310, .y = 43}});
        Push({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_SPACE}}});
        Input::SetTextEntryActive(true);
    };
    const auto check = [] {
        EXPECT_TRUE(Input::Pointer().pressed);
        EXPECT_LT(Distance(Input::Pointer().position, Vector2{10.5f, 800.5f}), 0.01f);
        EXPECT_TRUE(Input::IsHeld(Key::Space));
        EXPECT_TRUE(SDL_IsTextInputActive());
        Application::Get().Quit();
    };
    Run({act, check});
}

TEST_F(RealWindow, ThePictureIsDrawnInTheMiddle) {
    const TemporaryFolder folder;
    const auto file = folder.Path() / "window.png";
    setenv("TENDRIO_LAST_FRAME", file.c_str(), true);
    // The quad is far wider than the picture and covers y from 422 to 844, so red that spills past
    // columns 300 to 689 would show up in the side bars.
    const Overlay upperHalf([](DrawList& list) { list.AddQuad({}, {-500, 422, 2000, 422}, {}, {1, 0, 0}); });
    Run({[] { Application::Get().Quit(); }});

    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> png(IMG_Load(file.c_str()), SDL_FreeSurface);
    ASSERT_TRUE(png);
    // Reads the first byte of a pixel, taking four bytes per pixel. Row 0 is the top of the image,
    // so the upper half is rows 0 to 421.
    const auto isRed = [&](int x, int row) { return static_cast<Uint8*>(png->pixels)[row * png->pitch + x * 4] > 250; };
    EXPECT_TRUE(isRed(300, 0) && isRed(689, 421));
    EXPECT_FALSE(isRed(299, 0) || isRed(690, 0) || isRed(400, 422));
}

TEST_F(RealWindow, NoDisplayAndNoOpenGlAreEachOneClearLine) {
    const auto failsWith = [](const char* text) {
        return testing::ThrowsMessage<GraphicsError>(AllOf(testing::HasSubstr(text), Not(testing::HasSubstr("\n"))));
    };
    const auto open = [] { WindowHost host({}); };
    // The dummy driver starts but offers no OpenGL, which reaches the first error. Removing the
    // driver and both display variables then makes SDL look for a display that is not there.
    setenv("SDL_VIDEODRIVER", "dummy", true);
    EXPECT_THAT(open, failsWith("needs OpenGL ES 3"));
    for (const char* variable : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) unsetenv(variable);
    EXPECT_THAT(open, failsWith("no display"));
}

} // namespace
} // namespace tendrio
