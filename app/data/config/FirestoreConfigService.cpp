/*
 * Reads the operator's collections and documents from Firestore and keeps them in two maps, one by
 * collection path and one by document path. LoadCollection fills both, so a document of a loaded
 * collection is later found without another read. PrepareDatabaseState loads the sources first and
 * then insists on the platform document. The fetching methods answer a failed read with a
 * LocalGameError, while the plain getters throw for a path that is not in memory.
 */
#include "app/data/config/FirestoreConfigService.h"

#include "app/analytics/AnalyticsService.h"
#include "app/backend/BackendExtensions.h"
#include "framework/injection/DependencyLocator.h"
#include "platform/async/Waits.h"

namespace tendrio::app {
namespace {

template <class T>
const T& Require(const StringMap<T>& cache, std::string_view path) {
    const auto entry = cache.find(path);
    if (entry == cache.end()) throw std::out_of_range(fmt::format("The configuration has no \"{}\"", path));
    return entry->second;
}

} // namespace

// Keys here are bare ids, while the service's own map uses full paths: "config/platform" there is
// "platform" here.
FirestoreConfigService::CollectionEntry::CollectionEntry(const cloud::QuerySnapshot& query) {
    for (const auto& document : query.documents) _snapshots.emplace(document.Id(), document);
}

const cloud::DocumentSnapshot& FirestoreConfigService::CollectionEntry::GetSnapshot(std::string_view id) const {
    return Require(_snapshots, id);
}

void FirestoreConfigService::BindDependencies() {
    DependencyLocator::BindBehaviour(this);
}

void FirestoreConfigService::InjectDependencies() {
    _backend = DependencyLocator::Resolve<BackendService>();
}

// The reference lasts only while something shares the entry; a SharedCollection from
// FetchCollection outlives ClearDatabaseState.
const FirestoreConfigService::CollectionEntry& FirestoreConfigService::GetCollection(std::string_view path) const {
    return *Require(_collections, path);
}

const cloud::DocumentSnapshot& FirestoreConfigService::GetSnapshot(std::string_view path) const {
    return Require(_snapshots, path);
}

Task<Response<LocalGameError>> FirestoreConfigService::PrepareDatabaseState(CancellationToken cancellation) {
    cancellation.ThrowIfCancellationRequested();
    std::vector<Task<Response<LocalGameError>>> loads;
    for (const std::string& source : CollectSources()) loads.push_back(LoadCollection(source, cancellation));
    if (const auto loaded = co_await BackendExtensions::FirstErrorOf(loads); loaded.IsError()) co_return loaded;

    // Usually answered from memory, because loading "config" has just stored the document; a
    // separate read happens only if the listing lacked it.
    const auto platform = co_await FetchDocument(PlatformDocument, cancellation);
    if (platform.IsError()) co_return platform.Error();
    if (platform.Value().Exists()) co_return true;

    // FetchDocument remembers an absent document too. Without this erase, a retry whose listing
    // still lacks it would get the remembered absence instead of asking the database again.
    _snapshots.erase(PlatformDocument);
    Log::Warning("[FirestoreConfigService] Required document config/platform is missing; database startup must retry.");
    co_return LocalGameError::Unknown;
}

void FirestoreConfigService::ClearDatabaseState() {
    _snapshots.clear();
    _collections.clear();
}

Task<Response<cloud::DocumentSnapshot, LocalGameError>> FirestoreConfigService::FetchDocument(
    std::string path, CancellationToken cancellation) {
    cancellation.ThrowIfCancellationRequested();
    if (Contains(path)) co_return GetSnapshot(path);

    const auto read = co_await WithCancellation(
        BackendExtensions::CatchError(_backend->Firebase().Firestore().Get(path)), cancellation);
    // A failed read is not stored, so the next call for the path reads again.
    if (read.IsSuccess()) {
        _snapshots[path] = read.Value();
        ReportFetch(path, read.Value().isFromCache);
    }
    co_return read;
}

Task<Response<FirestoreConfigService::SharedCollection, LocalGameError>> FirestoreConfigService::FetchCollection(
    std::string path, CancellationToken cancellation) {
    if (!_collections.contains(path)) {
        if (const auto loaded = co_await LoadCollection(path, cancellation); loaded.IsError()) co_return loaded.Error();
    }
    co_return _collections.at(path);
}

Task<Response<LocalGameError>> FirestoreConfigService::LoadCollection(std::string path,
                                                                      CancellationToken cancellation) {
    const auto read = co_await WithCancellation(
        BackendExtensions::CatchError(_backend->Firebase().Firestore().List(path)), cancellation);
    if (read.IsError()) co_return read.Error();

    ReportFetch(path, read.Value().isFromCache);
    // A reload puts a new entry in place; holders of the earlier shared one keep their data
    // unchanged.
    _collections[path] = std::make_shared<CollectionEntry>(read.Value());
    for (const auto& document : read.Value().documents) _snapshots[document.path] = document;
    co_return true;
}

void FirestoreConfigService::ReportFetch(std::string_view path, bool isFromCache) const {
    DependencyLocator::Resolve<AnalyticsService>().SendDatabaseFetchSourceEvent(path, isFromCache ? "cache" : "server");
}

} // namespace tendrio::app
