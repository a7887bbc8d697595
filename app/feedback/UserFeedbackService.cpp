/*
 * Sends a report by two concurrent writes, the session's log and a new document, and succeeds only
 * when both do. Dependencies must be injected before the first Submit, which uses all three
 * handles.
 */
#include "app/feedback/UserFeedbackService.h"

#include "app/backend/BackendService.h"
#include "app/backend/diagnostics/FirestoreLogReporterService.h"
#include "app/data/DocumentMapping.h"
#include "app/presentation/shared/UnifiedUIService.h"
#include "framework/injection/DependencyLocator.h"
#include "platform/async/Waits.h"

namespace tendrio::app {

void UserFeedbackService::BindDependencies() {
    DependencyLocator::BindBehaviour(this);
}

void UserFeedbackService::InjectDependencies() {
    _backend = DependencyLocator::Resolve<BackendService>();
    _logReporter = DependencyLocator::Resolve<FirestoreLogReporterService>();
    _unifiedUI = DependencyLocator::Resolve<UnifiedUIService>();
}

Task<> UserFeedbackService::Submit(UserFeedbackReport report) {
    cloud::DocumentClient& documents = _backend->Firebase().Firestore();
    // Held by name until the coroutine ends, so the indicator is released on failure as well as on
    // success.
    const auto busy = _unifiedUI->LoadingIndicator->Reserve();
    co_await WhenAll({_logReporter->Submit(), documents.Set(documents.NewDocumentIn("feedback"), ToFields(report))});
}

} // namespace tendrio::app
