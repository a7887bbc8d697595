#pragma once

#include <memory>

#include "framework/core/signals/SignalEvent.h"
#include "platform/cloud/DocumentClient.h"

namespace tendrio::app {

/// Writes that go out together, in the order of the calls. It is submitted by Dispose or else at the end of its life,
/// and from then on it is on the device's disk: an outage or a restart only delays it.
class FirestoreBatch {
public:
    enum class SetOptions { Overwrite, MergeAll };

    explicit FirestoreBatch(cloud::DocumentClient& database) : _database(database) {}
    FirestoreBatch(FirestoreBatch&&) = default;
    ~FirestoreBatch() { Dispose(); }

    void Set(std::string document, cloud::Map fields, SetOptions options = SetOptions::Overwrite);
    /// "a.b" names a field inside a map.
    void Update(std::string document, cloud::Map fields) { _writes.Update(std::move(document), std::move(fields)); }
    void Delete(std::string document) { _writes.Delete(std::move(document)); }

    /// Raised when the server has the writes, which may be after the batch is gone.
    SignalEvent<>& OnCommitComplete() { return *_onCommitComplete; }
    /// Sends what has been queued so far.
    Task<> CommitAsync();
    /// Does not wait, and logs a failure.
    void Dispose();

private:
    Handle<cloud::DocumentClient> _database;
    cloud::WriteBatch _writes;
    std::shared_ptr<SignalEvent<>> _onCommitComplete = std::make_shared<SignalEvent<>>();
};

} // namespace tendrio::app
