#pragma once

#include "platform/base/Strings.h"
#include "platform/cloud/Snapshot.h"

namespace tendrio::app {

/// The saved documents of one collection, by path: the player's global ones, or those of a level's scene.
class SaveDataBlock {
public:
    SaveDataBlock() = default;
    explicit SaveDataBlock(const cloud::QuerySnapshot& query) { Add(query); }

    void Add(const cloud::QuerySnapshot& query) {
        for (const auto& document : query.documents) _snapshots[document.path] = document;
    }
    /// Null for a document that was never saved.
    const cloud::DocumentSnapshot* TryGetSnapshot(std::string_view document) const {
        const auto entry = _snapshots.find(document);
        return entry == _snapshots.end() ? nullptr : &entry->second;
    }

private:
    StringMap<cloud::DocumentSnapshot> _snapshots;
};

} // namespace tendrio::app
