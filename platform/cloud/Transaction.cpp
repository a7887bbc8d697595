/*
 * Reads from the server and records the answers for the commit to check.
 */
#include "platform/cloud/Transaction.h"

#include "platform/cloud/link/Connection.h"
#include "protocol/Messages.h"

namespace tendrio::cloud {

Transaction::Transaction(Connection& connection) : _connection(connection) {}

Task<DocumentSnapshot> Transaction::Get(std::string path) {
    const Value document = co_await _connection->Request(protocol::op::Get, {{"path", path}});
    // Reading a path again gives its first answer, the one that the commit expects.
    co_return DocumentSnapshot{path, _read.try_emplace(path, document).first->second};
}

} // namespace tendrio::cloud
