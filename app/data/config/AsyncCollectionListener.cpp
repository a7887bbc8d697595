/*
 * Opens a collection listener and waits a limited time for its first snapshot.
 */
#include "app/data/config/AsyncCollectionListener.h"

#include "app/backend/BackendExtensions.h"
#include "framework/core/signals/SignalEventExtensions.h"
#include "platform/async/Waits.h"

namespace tendrio::app {

Task<Response<cloud::QuerySnapshot, LocalGameError>> AsyncCollectionListener::Start(CancellationToken cancellation) {
    // The wait is set up before the listener exists, so that a snapshot delivered as soon as
    // listening begins is not missed.
    const auto first = AwaitSignal(OnChange, cancellation);
    _listener = _database->ListenToCollection(_collection, [this](const auto& snapshot) { OnChange.Invoke(snapshot); });
    co_await BackendExtensions::TryAwaitOrForget(WithoutResult(first), FirstSnapshotTimeout);
    if (!first.IsDone()) co_return LocalGameError::Timeout;
    co_return first.Result();
}

} // namespace tendrio::app
