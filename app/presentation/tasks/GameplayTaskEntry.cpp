/*
 * Hands tasks to the queue service and brackets a function-made task with its begin and end
 * events.
 */
#include "app/presentation/tasks/GameplayTaskEntry.h"

#include "app/presentation/tasks/GameplayTaskQueueService.h"
#include "framework/injection/DependencyLocator.h"

namespace tendrio::app {

void GameplayTaskEntry::Enqueue() {
    // Throws std::bad_weak_ptr unless a shared_ptr already owns the entry.
    DependencyLocator::Resolve<GameplayTaskQueueService>().Add(shared_from_this());
}

Task<> AsyncGameplayTask::Execute(CancellationToken cancellation) {
    OnBegin.Raise();
    co_await _procedure(cancellation);
    OnEnd.Raise();
}

} // namespace tendrio::app
