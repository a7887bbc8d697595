#pragma once

#include "platform/async/Task.h"
#include "platform/cloud/Snapshot.h"

namespace tendrio::cloud {

class Connection;

/// One attempt of a transaction: its body reads with `Get`, then adds writes as to any batch. They are committed only
/// if all that it read, an absent document too, is still as it was.
class Transaction : public WriteBatch {
public:
    /// Always from the server.
    Task<DocumentSnapshot> Get(std::string path);

private:
    friend class DocumentClient;

    explicit Transaction(Connection& connection);

    Handle<Connection> _connection;
    Map _read;
};

} // namespace tendrio::cloud
