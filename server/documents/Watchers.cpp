/*
 * Maps each path to its watchers under one mutex, and wakes those that a change concerns.
 */
#include "server/documents/Watchers.h"

namespace tendrio::server {

void Watchers::Add(const std::string& path, std::shared_ptr<Watcher> watcher) {
    const std::lock_guard lock(_mutex);
    _byPath[path].insert(std::move(watcher));
}

void Watchers::Remove(const std::string& path, const std::shared_ptr<Watcher>& watcher) {
    const std::lock_guard lock(_mutex);
    WatcherSet& watchers = _byPath[path];
    watchers.erase(watcher);
    // Also drops the empty entry that the look-up above makes for an unknown path.
    if (watchers.empty()) _byPath.erase(path);
}

void Watchers::Notify(const Changes& changes) {
    // `ConcernedBy` returns a copy and has released the mutex, so `OnChanged` may call `Add` or
    // `Remove`, and the copy keeps each watcher alive meanwhile.
    for (const auto& watcher : ConcernedBy(changes)) watcher->OnChanged();
}

Watchers::WatcherSet Watchers::ConcernedBy(const Changes& changes) {
    const std::lock_guard lock(_mutex);
    WatcherSet concerned;
    if (changes.isIncomplete) {
        for (const auto& [path, watchers] : _byPath) concerned.insert(watchers.begin(), watchers.end());
    }
    for (const std::string_view document : changes.paths) {
        // A change of `scores/ann` wakes the watchers of that document and of `scores`; the set
        // holds one that watches both only once.
        for (const std::string_view path : {document, protocol::ParentOf(document)}) {
            const auto found = _byPath.find(path);
            if (found != _byPath.end()) concerned.insert(found->second.begin(), found->second.end());
        }
    }
    return concerned;
}

} // namespace tendrio::server
