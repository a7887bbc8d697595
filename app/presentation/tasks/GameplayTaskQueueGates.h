#pragma once

#include "app/presentation/tasks/GameplayTaskQueueService.h"

/// The components with which a scene opens and holds the task queue.
namespace tendrio::app {

class GameplayTaskQueueGate : public Component, public IInjectDependency {
public:
    void InjectDependencies() override;

protected:
    GameplayTaskQueueService& Service() const { return *_service; }
    void Keep(GameplayTaskQueueService::Hold hold) { _hold = std::move(hold); }
    void Free() { _hold.Dispose(); }

private:
    void OnDestroy() override { Free(); }

    Handle<GameplayTaskQueueService> _service;
    GameplayTaskQueueService::Hold _hold;
};

/// Blocks the queue while it is enabled.
class GameplayTaskQueueBlocker : public GameplayTaskQueueGate {
    void OnEnable() override { Keep(Service().Blockers.Handle()); }
    void OnDisable() override { Free(); }
};

/// Makes the `UIMenu` on its object a consumer, from the start of its showing to the start of its hiding.
class GameplayTaskQueueMenuConsumer : public GameplayTaskQueueGate {
    void OnFirstFrame() override;
    void Reserve() { Keep(Service().Consumers.Handle()); }
};

} // namespace tendrio::app
