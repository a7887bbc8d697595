// What a frame of a real run costs, with the HUD and the post pass, and how the program itself starts and rests.
// Every figure is of the whole app, playing on its built-in server.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <new>
#include <thread>

#include <SDL.h>
#include <sys/resource.h>

#include "bench/figures/Figures.h"
#include "platform/async/Waits.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/base/Strings.h"
#include "platform/device/Device.h"
#include "platform/graphics/OffscreenRenderer.h"
#include "platform/host/WindowHost.h"
#include "platform/scene/Application.h"
#include "scenes/app/AppScenes.h"
#include "server/Server.h"
#include "tests/support/cloud/ChildProcess.h"
#include "tests/support/game/GamePlayer.h"

namespace {

thread_local int allocations = 0;

} // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace tendrio::bench {
namespace {

using namespace std::chrono_literals;

constexpr int Runs = 10;
constexpr float LongestRunSeconds = 40;
/// From here on the shaft is full of hazards and pickups.
constexpr float BusyFromScore = 600;
constexpr std::size_t MostDrawnFrames = 900;
/// Ten seconds of the busy stretch at the display's pace.
constexpr std::size_t PacedFrames = 600;
constexpr auto FrameInterval = std::chrono::nanoseconds(1s) / 60;

double Microseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values.at(values.size() / 2);
}

struct Samples {
    std::vector<double> cpuMicroseconds, totalMilliseconds, drawCalls, allocations;

    void MeasureFrame(GamePlayer& player) {
        OffscreenRenderer& renderer = OffscreenRenderer::Shared();
        const double began = Microseconds(CLOCK_MONOTONIC);
        const double cpuBefore = Microseconds(CLOCK_THREAD_CPUTIME_ID);
        const int allocationsBefore = ::allocations;
        player.PilotFrame();
        renderer.Compose();
        const int allocated = ::allocations - allocationsBefore;
        cpuMicroseconds.push_back(Microseconds(CLOCK_THREAD_CPUTIME_ID) - cpuBefore);
        allocations.push_back(allocated);
        drawCalls.push_back(renderer.Draw().drawCalls);
        totalMilliseconds.push_back((Microseconds(CLOCK_MONOTONIC) - began) / 1e3);
    }
};

void DrawUnmeasured() {
    OffscreenRenderer::Shared().Compose();
    OffscreenRenderer::Shared().Draw();
}

/// Plays on, drawing a frame for each second, so that whatever a window would have shown takes its memory.
void PlayOn(GamePlayer& player, float mostSeconds, float mostScore = std::numeric_limits<float>::max()) {
    constexpr int FramesASecond = 60;
    int frames = 0;
    player.PlayUntil(
        [&] {
            if (++frames % FramesASecond == 0) DrawUnmeasured();
            return player.Sim().score > mostScore;
        },
        mostSeconds);
}

/// The hand-driven clock would outrun the server, and calls would time out. A run itself waits for none.
Task<> GiveTheServerTime(const bool& isPlaying) {
    for (;; co_await NextFrame()) {
        if (!isPlaying) std::this_thread::sleep_for(1ms);
    }
}

void ChooseAName(GamePlayer& player) {
    player.TapWhenReady("CountrySelection");
    player.TypeInto("CountryDropdown/Search", "south");
    player.TapWhenReady("CountryDropdown/KR");
    DrawUnmeasured();
    player.TypeInto("UsernameInput", "Nova");
    player.TapWhenReady("UsernamePanel/ConfirmButton");
}

void Retry(GamePlayer& player) {
    constexpr std::string_view Button = "GameOverPanel/RetryButton";
    const auto asksForAName = [&] { return player.CanTap("UsernameInput"); };
    player.WaitUntil("the run's end has been shown", [&] { return player.CanTap(Button) || asksForAName(); });
    if (asksForAName()) ChooseAName(player);
    player.WaitUntilTappable(Button);
    DrawUnmeasured();
    player.Tap(Button);
    player.Drop();
}

void ConnectTo(const server::Server& server) {
    cloud::Configure(cloud::Settings::ForEmbedded(Device::DataPath(), server.Address()));
}

/// Plays `Runs` runs and measures `frames` frames of their busy stretches: as fast as they come, or at the display's
/// pace, so that every thread, the driver's own included, works and rests as behind a window. Answers the whole
/// process's processor time over the measured frames, in microseconds.
double PlayBusyStretches(GamePlayer& player, bool& isPlaying, Samples& samples, std::size_t frames, bool paced) {
    double processCpuMicroseconds = 0;
    for (int run = 0; run < Runs; ++run) {
        isPlaying = true;
        PlayOn(player, LongestRunSeconds, BusyFromScore);
        const std::size_t last = samples.drawCalls.size() + frames / Runs;
        const double cpuBefore = Microseconds(CLOCK_PROCESS_CPUTIME_ID);
        for (auto next = std::chrono::steady_clock::now(); player.Game().IsPlaying() && samples.drawCalls.size() < last;
             next += FrameInterval) {
            samples.MeasureFrame(player);
            if (paced) std::this_thread::sleep_until(next + FrameInterval);
        }
        processCpuMicroseconds += Microseconds(CLOCK_PROCESS_CPUTIME_ID) - cpuBefore;
        PlayOn(player, LongestRunSeconds);
        isPlaying = false;
        player.Die();
        Retry(player);
    }
    return processCpuMicroseconds;
}

void MeasureRuns() {
    Random::Seed(1);
    const TemporaryFolder serverData;
    const auto server = server::Server::Embedded(serverData.Path());
    bool isPlaying = false;
    GamePlayer player;
    const Task<> pacing = GiveTheServerTime(isPlaying);
    player.save.SetIntroSeen(true);
    player.save.SetTutorialDone(true);
    ConnectTo(*server);
    player.Launch({[] { scenes::InstallApp({}); }, scenes::FirstSceneName});
    DrawUnmeasured();
    player.WaitUntilLoaded();
    DrawUnmeasured();
    player.StartRun();

    Samples samples;
    PlayBusyStretches(player, isPlaying, samples, MostDrawnFrames, false);
    Samples paced;
    const double pacedCpuMicroseconds = PlayBusyStretches(player, isPlaying, paced, PacedFrames, true);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    PrintFigure("frame_cpu_us", Median(samples.cpuMicroseconds), "us");
    PrintFigure("frame_total_ms", Median(samples.totalMilliseconds), "ms");
    PrintFigure("frame_draw_calls", std::ranges::max(samples.drawCalls), "calls");
    PrintFigure("frame_allocations", Median(samples.allocations), "allocations");
    PrintFigure("run_frame_cpu_ms", pacedCpuMicroseconds / 1e3 / static_cast<double>(paced.drawCalls.size()), "ms");
    PrintFigure("peak_rss_mib", static_cast<double>(usage.ru_maxrss) / 1024, "MiB");
}

/// The real program, with its built-in server and a new data folder.
void MeasureFirstFrame() {
    constexpr int Launches = 5;
    std::vector<double> milliseconds;
    for (int launch = 0; launch < Launches; ++launch) {
        const TemporaryFolder data;
        const double began = Microseconds(CLOCK_MONOTONIC);
        ChildProcess game({ContentPath("../bin/tendrio"), "--data-dir", data.Path(), "--window", "390x844"});
        game.AwaitLine("The first picture is up");
        milliseconds.push_back((Microseconds(CLOCK_MONOTONIC) - began) / 1e3);
        game.Stop(SIGTERM);
    }
    PrintFigure("first_frame_ms", Median(milliseconds), "ms");
}

/// Answers the share of one processor that the game takes in a minimised window.
double RestMinimised() {
    double percent = 0;
    const auto server = server::Server::Embedded(Device::DataPath());
    ConnectTo(*server);
    game::PlayerPrefsSaveService().SetIntroSeen(true);
    WindowHost host({});
    host.Start(scenes::InstallApp({}));
    std::thread user([&] {
        std::this_thread::sleep_for(3s);
        SDL_Event minimise{.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_MINIMIZED}};
        SDL_PushEvent(&minimise);
        std::this_thread::sleep_for(1s);

        const double began = Microseconds(CLOCK_MONOTONIC);
        const double cpuBefore = Microseconds(CLOCK_PROCESS_CPUTIME_ID);
        std::this_thread::sleep_for(3s);
        percent = 100 * (Microseconds(CLOCK_PROCESS_CPUTIME_ID) - cpuBefore) / (Microseconds(CLOCK_MONOTONIC) - began);
        SDL_Event quit{.type = SDL_QUIT};
        SDL_PushEvent(&quit);
    });
    host.Run();
    user.join();
    return percent;
}

/// Opens the app in a window on the data folder `data`, as the player would, and leaves it at what it shows first.
/// Answers the whole process's processor time, over every thread, per presented frame in the `measured` seconds
/// after `settling`.
double SitAtTheMenu(const std::filesystem::path& data, std::chrono::seconds settling, std::chrono::seconds measured) {
    Device::Open({.dataFolder = data});
    const auto server = server::Server::Embedded(Device::DataPath());
    ConnectTo(*server);
    std::atomic<int> frames = 0;
    const Subscription counting = Application::Get().On(FramePhase::End).SubscribeScoped([&] { ++frames; });
    double milliseconds = 0;
    WindowHost host({.size = WindowSize{390, 844}});
    host.Start(scenes::InstallApp({}));
    std::thread user([&] {
        std::this_thread::sleep_for(settling);
        const int framesBefore = frames;
        const double cpuBefore = Microseconds(CLOCK_PROCESS_CPUTIME_ID);
        std::this_thread::sleep_for(measured);
        milliseconds = (Microseconds(CLOCK_PROCESS_CPUTIME_ID) - cpuBefore) / 1e3 / std::max(1, frames - framesBefore);
        SDL_Event quit{.type = SDL_QUIT};
        SDL_PushEvent(&quit);
    });
    host.Run();
    user.join();
    return milliseconds;
}

/// The menu as a returning player finds it: the first launch has made the data folder and seen the start-up through.
void MeasureMenu() {
    constexpr std::string_view Marker = "menu ";
    const TemporaryFolder data;
    ChildProcess first([&] { SitAtTheMenu(data.Path(), 8s, 0s); });
    first.Wait();
    ChildProcess second([&] { fmt::print(stderr, "{}{}\n", Marker, SitAtTheMenu(data.Path(), 5s, 10s)); });
    PrintFigure("menu_frame_cpu_ms", ParseDouble(second.AwaitLine(Marker).substr(Marker.size())).value(), "ms");
    second.Wait();
}

/// In a process of its own, because a window and the offscreen renderer cannot share one.
void MeasureMinimised() {
    constexpr std::string_view Marker = "percent ";
    ChildProcess game([&] { fmt::print(stderr, "{}{}\n", Marker, RestMinimised()); });
    PrintFigure("minimised_cpu_percent", ParseDouble(game.AwaitLine(Marker).substr(Marker.size())).value(), "%");
    game.Wait();
}

} // namespace
} // namespace tendrio::bench

int main() {
    using namespace tendrio;
    Log::SetPrinter([](LogLevel level, std::string_view message) {
        if (level >= LogLevel::Warning) fmt::print(stderr, "{}\n", message);
    });
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    bench::MeasureFirstFrame();
    bench::MeasureMinimised();
    bench::MeasureMenu();
    bench::MeasureRuns();
}
