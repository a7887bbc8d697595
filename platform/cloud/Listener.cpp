/*
 * Registers a listener with its connection for as long as it lives, and passes on a refusal.
 */
#include "platform/cloud/Listener.h"

#include "platform/base/Log.h"
#include "platform/cloud/link/Connection.h"

namespace tendrio::cloud {

Listener::Listener(Connection& connection, std::string path)
    : _connection(connection), _path(std::move(path)), _id(connection.AddListener(*this)) {}

Listener::~Listener() {
    // The connection may be gone first; the handle then tests false.
    if (_connection) _connection->RemoveListener(_id);
}

void Listener::Fail(const CloudError& error) {
    if (!Failed.HasHandlers()) Log::Warning("[Cloud] Cannot listen to {}: {}", _path, error.what());
    Failed.Raise(error);
}

} // namespace tendrio::cloud
