#pragma once

#include <string>

#include "platform/async/Task.h"
#include "platform/base/Event.h"

namespace tendrio::app {

/// What cancels a task: the end of the level that is current when it starts, or the end of the app.
enum class GameplayTaskScope { Level, Global };

/// A task of the GameplayTaskQueueService, held by a shared pointer.
class GameplayTaskEntry : public std::enable_shared_from_this<GameplayTaskEntry> {
public:
    GameplayTaskScope Scope = GameplayTaskScope::Level;

    virtual ~GameplayTaskEntry() = default;
    virtual Task<> Execute(CancellationToken cancellation) = 0;
    /// Names the kind of task, for logs and reports.
    virtual std::string ToString() const { return "GameplayTaskEntry"; }
    void Enqueue();
};

/// A task made of a function.
class AsyncGameplayTask : public GameplayTaskEntry {
public:
    using Procedure = std::function<Task<>(CancellationToken)>;

    explicit AsyncGameplayTask(Procedure procedure) : _procedure(std::move(procedure)) {}

    /// A procedure that fails has no end.
    Event<> OnBegin, OnEnd;

    using GameplayTaskEntry::Enqueue;
    static void Enqueue(Procedure procedure) { std::make_shared<AsyncGameplayTask>(std::move(procedure))->Enqueue(); }
    Task<> Execute(CancellationToken cancellation) override;
    std::string ToString() const override { return "AsyncGameplayTask"; }

private:
    Procedure _procedure;
};

} // namespace tendrio::app
