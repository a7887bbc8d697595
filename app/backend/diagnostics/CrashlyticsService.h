#pragma once

#include <memory>
#include <string>

#include "app/backend/Readiness.h"
#include "framework/injection/DependencyInjector.h"
#include "platform/sdk/crash/ICrashReporter.h"

namespace tendrio::app {

/// Hands log lines and non-fatal exceptions to the crash reporter, holding them back until the start-up switches it on.
class CrashlyticsService : public Component, public IBindDependency {
public:
    explicit CrashlyticsService(std::unique_ptr<ICrashReporter> client) : _client(std::move(client)) {}

    void Initialize();
    bool Initialized() const { return _initialized.IsReady(); }
    SignalEvent<>& OnInitialize() { return _initialized.OnReady; }
    void SchedulePostInitializationAction(Delegate<void()> action) { _initialized.Schedule(std::move(action)); }

    void Log(std::string message);
    void LogException(std::exception_ptr error);

    void BindDependencies() override;

private:
    std::unique_ptr<ICrashReporter> _client;
    Readiness _initialized;
};

} // namespace tendrio::app
