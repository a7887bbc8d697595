#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "server/storage/SqlConnection.h"

namespace tendrio::server {

/// Who listens to which document or collection. Any thread may use it.
class Watchers {
public:
    class Watcher {
    public:
        virtual ~Watcher() = default;
        /// May come once more after the watcher was removed.
        virtual void OnChanged() = 0;
    };

    void Add(const std::string& path, std::shared_ptr<Watcher> watcher);
    void Remove(const std::string& path, const std::shared_ptr<Watcher>& watcher);
    void Notify(const Changes& changes);

private:
    using WatcherSet = std::set<std::shared_ptr<Watcher>>;

    WatcherSet ConcernedBy(const Changes& changes);

    std::mutex _mutex;
    std::map<std::string, WatcherSet, std::less<>> _byPath;
};

} // namespace tendrio::server
