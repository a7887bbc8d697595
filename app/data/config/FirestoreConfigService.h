#pragma once

#include <memory>

#include "app/backend/BackendService.h"
#include "app/data/DocumentMapping.h"
#include "framework/core/Response.h"
#include "platform/base/Strings.h"

namespace tendrio::app {

/// The operator's read-only documents: the collection "config" is read whole at start-up and then served from memory.
/// Asking for a path that was never read throws std::out_of_range.
class FirestoreConfigService : public Component, public IBindDependency, public IInjectDependency {
public:
    /// The start-up does not go on without this one.
    static constexpr char PlatformDocument[] = "config/platform";

    /// One collection as it was read.
    class CollectionEntry {
    public:
        explicit CollectionEntry(const cloud::QuerySnapshot& query);

        int Count() const { return static_cast<int>(_snapshots.size()); }
        const cloud::DocumentSnapshot& GetSnapshot(std::string_view id) const;
        template <class T>
        T GetData(std::string_view id) const {
            return Convert<T>(GetSnapshot(id));
        }

    private:
        StringMap<cloud::DocumentSnapshot> _snapshots;
    };
    using SharedCollection = std::shared_ptr<const CollectionEntry>;

    static std::vector<std::string> CollectSources() { return {"config"}; }
    Task<Response<LocalGameError>> PrepareDatabaseState(CancellationToken cancellation);
    void ClearDatabaseState();

    /// Both read the database only for what is not in memory yet. An absent document is a success.
    Task<Response<cloud::DocumentSnapshot, LocalGameError>> FetchDocument(std::string path,
                                                                          CancellationToken cancellation);
    Task<Response<SharedCollection, LocalGameError>> FetchCollection(std::string path, CancellationToken cancellation);

    bool Contains(std::string_view path) const { return _snapshots.contains(path); }
    const CollectionEntry& GetCollection(std::string_view path) const;
    const cloud::DocumentSnapshot& GetSnapshot(std::string_view path) const;
    /// Throws `MappingError`, naming the document and the field, when it does not fit the record.
    template <class T>
    T GetData(std::string_view path) const {
        return Convert<T>(GetSnapshot(path));
    }

    void BindDependencies() override;
    void InjectDependencies() override;

private:
    template <class T>
    static T Convert(const cloud::DocumentSnapshot& snapshot) {
        return detail::ReadField<T>(snapshot.path, snapshot.data);
    }

    Task<Response<LocalGameError>> LoadCollection(std::string path, CancellationToken cancellation);
    void ReportFetch(std::string_view path, bool isFromCache) const;

    Handle<BackendService> _backend;
    StringMap<SharedCollection> _collections;
    StringMap<cloud::DocumentSnapshot> _snapshots;
};

} // namespace tendrio::app
