/*
 * Passes messages and exceptions to the crash client, queueing them through Readiness until
 * Initialize has run.
 */
#include "app/backend/diagnostics/CrashlyticsService.h"

#include "framework/injection/DependencyLocator.h"

namespace tendrio::app {

void CrashlyticsService::BindDependencies() {
    DependencyLocator::BindBehaviour(this);
}

void CrashlyticsService::Initialize() {
    _client->SetCollectionEnabled(true);
    _client->ReportUncaughtExceptions();
    // Comes last, so that the queued actions it runs reach a client with collection already
    // switched on.
    _initialized.Set();
}

void CrashlyticsService::Log(std::string message) {
    SchedulePostInitializationAction([this, message = std::move(message)] { _client->Log(message); });
}

void CrashlyticsService::LogException(std::exception_ptr error) {
    SchedulePostInitializationAction([this, error = std::move(error)] { _client->LogException(error); });
}

} // namespace tendrio::app
