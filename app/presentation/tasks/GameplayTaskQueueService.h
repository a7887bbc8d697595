#pragma once

#include <deque>

#include "app/presentation/tasks/GameplayTaskEntry.h"
#include "framework/core/signals/SignalEvent.h"
#include "framework/injection/DependencyInjector.h"

namespace tendrio::app {

/// Runs tasks one after another, first in first out. It starts the next only while it has a consumer and no blocker,
/// and a task that fails is logged and dropped.
class GameplayTaskQueueService : public Component, public IBindDependency {
public:
    /// One consumer or one blocker, counted until Dispose or the end of its life. It may outlive the service.
    class [[nodiscard]] Hold {
    public:
        Hold() = default;
        explicit Hold(std::shared_ptr<int> count) : _count(std::move(count)) { ++*_count; }
        Hold(Hold&&) = default;
        Hold& operator=(Hold other) {
            _count.swap(other._count);
            return *this;
        }
        ~Hold() { Dispose(); }

        void Dispose() {
            if (const auto count = std::exchange(_count, nullptr)) --*count;
        }

    private:
        std::shared_ptr<int> _count;
    };

    class Holders {
    public:
        int Count() const { return *_count; }
        Hold Handle() const { return Hold(_count); }

    private:
        std::shared_ptr<int> _count = std::make_shared<int>(0);
    };

    struct AddReport {
        std::shared_ptr<GameplayTaskEntry> Entry;
        bool operator==(const AddReport&) const = default;
    };

    Holders Consumers, Blockers;
    SignalEvent<AddReport> OnAdd;

    void BindDependencies() override;

    void Add(std::shared_ptr<GameplayTaskEntry> entry);
    /// Drops the waiting tasks of the level's scope.
    void ClearLevel();
    const std::deque<std::shared_ptr<GameplayTaskEntry>>& Tasks() const { return _tasks; }
    bool InProcess() const { return _inProcess; }

    /// Until the queue is idle, has a consumer and is not blocked.
    Task<> AwaitFree(CancellationToken token);
    /// The same, and then blocks it.
    Task<Hold> AwaitHandle(CancellationToken token);

private:
    void OnFirstFrame() override { Loop(DestroyToken()); }

    bool IsOpen() const { return Consumers.Count() > 0 && Blockers.Count() == 0; }
    std::shared_ptr<GameplayTaskEntry> TryConsume();
    Task<> Loop(CancellationToken cancellation);

    std::deque<std::shared_ptr<GameplayTaskEntry>> _tasks;
    bool _inProcess = false;
};

using GameplayTaskQueueConsumerHandle = GameplayTaskQueueService::Hold;
using GameplayTaskQueueBlockHandle = GameplayTaskQueueService::Hold;

} // namespace tendrio::app
