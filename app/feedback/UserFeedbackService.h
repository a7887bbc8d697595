#pragma once

#include "app/feedback/UserFeedbackReport.h"
#include "framework/injection/DependencyInjector.h"
#include "platform/async/Task.h"
#include "platform/scene/Component.h"

namespace tendrio::app {

class BackendService;
class FirestoreLogReporterService;
class UnifiedUIService;

/// Stores each report as a new document of the collection "feedback", and uploads the session's log with it.
class UserFeedbackService : public Component, public IBindDependency, public IInjectDependency {
public:
    /// Shows the busy sign meanwhile. Fails when either write does, as both do offline.
    Task<> Submit(UserFeedbackReport report);

    void BindDependencies() override;
    void InjectDependencies() override;

private:
    Handle<BackendService> _backend;
    Handle<FirestoreLogReporterService> _logReporter;
    Handle<UnifiedUIService> _unifiedUI;
};

} // namespace tendrio::app
