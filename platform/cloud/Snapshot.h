#pragma once

#include <string>
#include <vector>

#include "platform/cloud/Vocabulary.h"

namespace tendrio::cloud {

/// A document as it was read.
struct DocumentSnapshot {
    std::string path;
    /// A map, or null when the document does not exist.
    Value data;
    bool isFromCache = false;

    bool Exists() const { return !data.IsNull(); }
    std::string Id() const;
    /// The path of the collection that holds it.
    std::string Collection() const;
    /// Null when the field, or the document, is missing.
    const Value& operator[](std::string_view field) const { return data[field]; }
};

/// The documents of a collection in the order of their IDs, or those of a query in its order.
struct QuerySnapshot {
    std::vector<DocumentSnapshot> documents;
    bool isFromCache = false;
};

} // namespace tendrio::cloud
