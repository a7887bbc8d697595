#include "platform/scene/Engine.h"

#include "platform/async/Scheduler.h"
#include "platform/async/Time.h"
#include "platform/base/Log.h"
#include "platform/base/ProcessState.h"
#include "platform/scene/Application.h"
#include "platform/scene/Scenes.h"
#include "platform/scene/World.h"

namespace tendrio {
namespace {

template <class... Args>
void RaiseShielded(const Event<Args...>& event, Args... arguments) {
    Log::Exceptions([&] { event.Raise(arguments...); });
}

} // namespace

Application& Application::Get() {
    return ProcessState<Application>();
}

Engine::~Engine() {
    Application& app = Application::Get();
    World::Get().NotifyQuit();
    RaiseShielded(app.Quitting);
    app._exit.Cancel();
    // Routines end first, so that their clean-up finds their objects; then those that destruction started.
    Scheduler::CancelAll();
    World::Get().DestroyEverything();
    Scheduler::CancelAll();
    RaiseShielded(app.Suspending);
    ResetProcessState();
    // Threads that the reset stopped may have posted once more.
    Scheduler::CancelAll();
    ResetProcessState();
}

void Engine::Start(std::string_view firstScene) {
    const int buildIndex = Scenes::RequireBuildIndex(firstScene);
    RaiseShielded(Application::Get().BeforeFirstScene);
    Scenes::Activate(buildIndex);
    RaiseShielded(Application::Get().AfterFirstScene);
}

void Engine::RunFrame(float realSeconds) {
    Application& app = Application::Get();
    World& world = World::Get();
    Time::Advance(realSeconds);
    Scheduler::RunPosted();
    Scenes::AdvanceLoads();
    world.RunFirstFrames();
    RaiseShielded(app.On(FramePhase::Input));
    Scheduler::ResumeParked();
    world.RunFrames();
    world.RunLateFrames();
    RaiseShielded(app.On(FramePhase::Present));
    world.CollectGarbage();
    RaiseShielded(app.On(FramePhase::End));
}

void Engine::Doze() {
    RaiseShielded(Application::Get().Dozing);
}

bool Engine::ServeForegroundRequest() {
    if (!std::exchange(Application::Get()._foregroundRequested, false)) return false;
    SetPaused(true);
    SetPaused(false);
    return true;
}

void Engine::SetFocused(bool focused) {
    Application& app = Application::Get();
    if (std::exchange(app._focused, focused) == focused) return;
    World::Get().NotifyFocus(focused);
    RaiseShielded(app.FocusChanged, focused);
}

void Engine::SetPaused(bool paused) {
    Application& app = Application::Get();
    if (std::exchange(app._paused, paused) == paused) return;
    World::Get().NotifyPause(paused);
    RaiseShielded(app.PauseChanged, paused);
    if (paused) RaiseShielded(app.Suspending);
}

} // namespace tendrio
