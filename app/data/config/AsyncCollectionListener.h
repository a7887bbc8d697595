#pragma once

#include "app/config/LocalGameError.h"
#include "framework/core/Response.h"
#include "framework/core/signals/SignalEvent.h"
#include "platform/cloud/DocumentClient.h"

namespace tendrio::app {

/// A collection's listener whose first snapshot can be awaited. It listens until Stop, also after a time-out.
class AsyncCollectionListener : public Tracked {
public:
    /// In scaled seconds.
    static constexpr float FirstSnapshotTimeout = 15;

    AsyncCollectionListener(cloud::DocumentClient& database, std::string collection)
        : _database(database), _collection(std::move(collection)) {}

    /// Raised with the first snapshot too.
    SignalEvent<cloud::QuerySnapshot> OnChange;

    Task<Response<cloud::QuerySnapshot, LocalGameError>> Start(CancellationToken cancellation);
    void Stop() { _listener.reset(); }

private:
    Handle<cloud::DocumentClient> _database;
    std::string _collection;
    std::unique_ptr<cloud::Listener> _listener;
};

} // namespace tendrio::app
