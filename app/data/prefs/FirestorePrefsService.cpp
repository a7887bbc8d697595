/*
 * Ties the preferences to the player's stored document: PrepareUserState takes the snapshot, and
 * Write records each change and merges it.
 */
#include "app/data/prefs/FirestorePrefsService.h"

#include "app/data/saves/FirestoreBatcherService.h"
#include "app/data/saves/SaveService.h"

namespace tendrio::app {

void FirestorePrefsService::PrepareUserState() {
    const auto& saves = DependencyLocator::Resolve<SaveService>();
    _userDocument = saves.GetGlobalDocument("prefs");
    const cloud::DocumentSnapshot* stored = saves.GlobalBlock().TryGetSnapshot(*_userDocument);
    // Without a stored document the snapshot becomes null, so nothing from an earlier preparation
    // remains.
    _snapshot = stored ? stored->data : cloud::Value();
}

void FirestorePrefsService::Write(std::string key, cloud::Value value) {
    _updates[key] = value;
    if (!_userDocument) throw std::logic_error("The player's preferences have not been read yet");
    FirestoreBatch batch = DependencyLocator::Resolve<FirestoreBatcherService>().CreateBatch();
    // Merging leaves the document's other fields as they are.
    batch.Set(*_userDocument, {{std::move(key), std::move(value)}}, FirestoreBatch::SetOptions::MergeAll);
}

} // namespace tendrio::app
