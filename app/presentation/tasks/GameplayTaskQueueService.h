#pragma once

#include <deque>

#include "app/presentation/tasks/GameplayTaskEntry.h"
#include "framework/core/signals/SignalEvent.h"
#include "framework/injection/DependencyInjector.h"
#include "platform/base/Log.h"

namespace tendrio::app {

/// Runs tasks one after another, first in first out. It starts the next only while it has a consumer and no blocker,
/// and a task that fails is logged and dropped.
class GameplayTaskQueueService : public Component, public IBindDependency {
public:
    /// A count of consumers or of blockers. It never goes below 0, and may outlive the service.
    struct Counter {
        const char* kind;
        int count = 0;

        void Unregister() {
            if (count == 0) return Log::Warning("Can't Unregister {0}, Count is 0", kind);
            --count;
        }
    };

    /// One consumer or one blocker, counted until Dispose or the end of its life.
    class [[nodiscard]] Hold {
    public:
        Hold() = default;
        explicit Hold(std::shared_ptr<Counter> counter) : _counter(std::move(counter)) { ++_counter->count; }
        Hold(Hold&&) = default;
        Hold& operator=(Hold other) {
            _counter.swap(other._counter);
            return *this;
        }
        ~Hold() { Dispose(); }

        bool Assigned() const { return _counter != nullptr; }
        void Dispose() {
            if (const auto counter = std::exchange(_counter, nullptr)) counter->Unregister();
        }

    private:
        std::shared_ptr<Counter> _counter;
    };

    class Holders {
    public:
        explicit Holders(const char* kind) : _counter(std::make_shared<Counter>(kind)) {}

        int Count() const { return _counter->count; }
        /// Of the consumers.
        bool HasItems() const { return Count() > 0; }
        /// Of the blockers.
        bool IsBlocked() const { return Count() > 0; }

        Hold Handle() const { return Hold(_counter); }
        /// Counts one without a handle, for code that pairs these two itself.
        void Register() const { ++_counter->count; }
        void Unregister() const { _counter->Unregister(); }

    private:
        std::shared_ptr<Counter> _counter;
    };

    struct AddReport {
        std::shared_ptr<GameplayTaskEntry> Entry;
        bool operator==(const AddReport&) const = default;
        std::string ToString() const { return "AddReport { Entry = " + (Entry ? Entry->ToString() : "null") + " }"; }
    };

    Holders Consumers{"Consumer"}, Blockers{"Blocker"};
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
