#pragma once

#include "app/backend/BackendService.h"
#include "app/data/saves/FirestoreBatch.h"
#include "framework/injection/DependencyLocator.h"

namespace tendrio::app {

/// Makes the batches through which the app writes the player's documents.
class FirestoreBatcherService : public Component, public IBindDependency, public IInjectDependency {
public:
    /// Throws before the cloud stage.
    FirestoreBatch CreateBatch() const { return FirestoreBatch(_backend->Firebase().Firestore()); }
    void SubmitBatch(FirestoreBatch batch) const { batch.Dispose(); }

    void BindDependencies() override { DependencyLocator::BindBehaviour(this); }
    void InjectDependencies() override { _backend = DependencyLocator::Resolve<BackendService>(); }

private:
    Handle<BackendService> _backend;
};

} // namespace tendrio::app
