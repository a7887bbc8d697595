#pragma once

#include <functional>
#include <string>

#include "platform/async/Task.h"
#include "platform/base/Handle.h"

namespace tendrio::app {

class LoadingScreen;

/// Work that `LoadingService` runs behind the loading screen.
class ILoadingOperation {
public:
    virtual ~ILoadingOperation() = default;

    /// Its name in analytics.
    virtual const std::string& ID() const = 0;
    virtual Task<> Load(CancellationToken cancellation) = 0;

    /// The loading service's.
    static app::LoadingScreen& LoadingScreen();
};

/// An operation made of a function and what that is to load.
template <class TContext>
class LoadingOperation : public ILoadingOperation {
public:
    using TaskDelegate = std::function<Task<>(const LoadingOperation&, CancellationToken)>;

    LoadingOperation(std::string id, TContext context, TaskDelegate task)
        : _id(std::move(id)), _context(std::move(context)), _task(std::move(task)) {}

    const std::string& ID() const override { return _id; }
    const TContext& Context() const { return _context; }
    Task<> Load(CancellationToken cancellation) override { return _task(*this, std::move(cancellation)); }

private:
    std::string _id;
    TContext _context;
    TaskDelegate _task;
};

} // namespace tendrio::app
