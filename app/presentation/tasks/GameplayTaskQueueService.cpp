/*
 * Polls a queue of tasks from a single loop and awaits each task to its end before taking another,
 * so two never overlap. The loop takes a task only while the queue is open; otherwise it looks
 * again on the next frame. Code that needs the queue at rest waits for the same conditions and can
 * then hold it with a blocker.
 */
#include "app/presentation/tasks/GameplayTaskQueueService.h"

#include "app/startup/Level.h"
#include "framework/injection/DependencyLocator.h"
#include "platform/async/Waits.h"
#include "platform/scene/Application.h"

namespace tendrio::app {
namespace {

CancellationToken GetCancellationToken(const GameplayTaskEntry& task) {
    if (task.Scope == GameplayTaskScope::Global) return Application::Get().ExitToken();
    return DependencyLocator::Resolve<Level>().DestroyToken();
}

Task<> Run(std::shared_ptr<GameplayTaskEntry> task) {
    try {
        // Inside the try, so a throw while finding the level costs this one task and not the whole
        // loop.
        const CancellationToken scope = GetCancellationToken(*task);
        co_await WithCancellation(task->Execute(scope), scope);
    } catch (...) {
        // A cancelled task ends without a log entry, and the loop goes on.
        if (IsCancellation()) co_return;
        const GameplayTaskEntry& failed = *task;
        Log::Error("Gameplay Task Loop Exception on {0}", TypeName(typeid(failed)));
        Log::Exception();
    }
}

} // namespace

void GameplayTaskQueueService::BindDependencies() {
    DependencyLocator::RegisterSingle(*this);
}

void GameplayTaskQueueService::Add(std::shared_ptr<GameplayTaskEntry> entry) {
    _tasks.push_back(entry);
    OnAdd.Invoke({std::move(entry)});
}

void GameplayTaskQueueService::ClearLevel() {
    // A running task has already left the deque, so this does not stop it.
    std::erase_if(_tasks, [](const auto& task) { return task->Scope == GameplayTaskScope::Level; });
}

Task<> GameplayTaskQueueService::AwaitFree(CancellationToken token) {
    co_await WaitUntil([this] { return !_inProcess && IsOpen(); }, token);
}

Task<GameplayTaskQueueService::Hold> GameplayTaskQueueService::AwaitHandle(CancellationToken token) {
    co_await AwaitFree(token);
    co_return Blockers.Handle();
}

std::shared_ptr<GameplayTaskEntry> GameplayTaskQueueService::TryConsume() {
    if (!IsOpen() || _tasks.empty()) return nullptr;
    auto task = std::move(_tasks.front());
    _tasks.pop_front();
    return task;
}

Task<> GameplayTaskQueueService::Loop(CancellationToken cancellation) {
    while (!cancellation.IsCancellationRequested()) {
        const auto task = TryConsume();
        // Stays true between back-to-back tasks, since no frame passes before the next is taken.
        _inProcess = task != nullptr;
        if (task) {
            co_await Run(task);
        } else {
            co_await NextFrame(cancellation);
        }
    }
}

} // namespace tendrio::app
