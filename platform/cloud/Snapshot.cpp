/*
 * Derives a document's ID and its collection's path from its own path, storing neither.
 */
#include "platform/cloud/Snapshot.h"

#include "protocol/Path.h"

namespace tendrio::cloud {

std::string DocumentSnapshot::Id() const {
    return std::string(protocol::IdOf(path));
}

std::string DocumentSnapshot::Collection() const {
    return std::string(protocol::ParentOf(path));
}

} // namespace tendrio::cloud
