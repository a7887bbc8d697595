/*
 * Queues document writes and hands them to the database as one save, then raises the completion
 * event.
 */
#include "app/data/saves/FirestoreBatch.h"

namespace tendrio::app {
namespace {

// A free function that owns its arguments, so the save can finish after the batch is gone.
Task<> Commit(Handle<cloud::DocumentClient> database, cloud::WriteBatch writes,
              std::shared_ptr<SignalEvent<>> onComplete) {
    co_await database->Save(std::move(writes));
    onComplete->Invoke();
}

} // namespace

void FirestoreBatch::Set(std::string document, cloud::Map fields, SetOptions options) {
    if (options == SetOptions::MergeAll) {
        _writes.Merge(std::move(document), std::move(fields));
    } else {
        _writes.Set(std::move(document), std::move(fields));
    }
}

Task<> FirestoreBatch::CommitAsync() {
    // The exchange leaves an empty queue, so a later Dispose does not send the same writes again.
    return Commit(_database, std::exchange(_writes, {}), _onCommitComplete);
}

void FirestoreBatch::Dispose() {
    if (!_writes.Writes().empty()) CommitAsync();
}

} // namespace tendrio::app
