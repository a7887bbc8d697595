/*
 * Reads the player's documents and collects changes to them in one late batch.
 * PrepareDatabaseState must run first, since it sets the root path that the other paths are built
 * on and the global block that CreateGlobalHandler loads from. Saves then create the late batch on
 * demand, and resetting it submits it through its destructor. Lock handles share one counter that
 * holds back the dispatch at the end of a frame.
 */
#include "app/data/saves/SaveService.h"

#include "app/backend/AuthenticationService.h"
#include "app/backend/BackendExtensions.h"
#include "app/data/saves/FirestoreBatcherService.h"
#include "platform/async/Waits.h"
#include "platform/scene/Application.h"
#include "protocol/Path.h"

namespace tendrio::app {
namespace {

constexpr char GlobalCollection[] = "global";

} // namespace

void SaveService::LateBatchLockHandle::Lock() {
    // The throw comes before the count is touched, so a handle adds at most one lock.
    if (std::exchange(_isOn, true)) throw std::logic_error("Lock Already On");
    ++_service->_lateBatchLocks;
}

void SaveService::LateBatchLockHandle::Free() {
    if (!std::exchange(_isOn, false)) throw std::logic_error("Lock Already Freed");
    // With two handles on, the first Free takes the count from 2 to 1 and the batch waits. The
    // second takes it to 0 and sends the batch at once, whatever the frame interval.
    if (--_service->_lateBatchLocks <= 0) _service->DispatchLateBatch();
}

void SaveService::LateBatchLockHandle::Bind(const Component& component) {
    component.DestroyToken().RegisterForGood(WhileAlive(*this, [this] { Dispose(); }));
}

void SaveService::LateBatchLockHandle::Dispose() {
    // Free throws on a handle that is not on, and this also runs in the destructor, so the state
    // is tested first.
    if (_isOn && _service) Free();
}

void SaveService::BindDependencies() {
    DependencyLocator::RegisterSingle(*this);
}

void SaveService::InjectDependencies() {
    _backend = DependencyLocator::Resolve<BackendService>();
    _authentication = DependencyLocator::Resolve<AuthenticationService>();
    _batcher = DependencyLocator::Resolve<FirestoreBatcherService>();
}

void SaveService::OnCreate() {
    // No frame follows what is saved on pause and on quit, and the process may not come back.
    Application::Get().Suspending.Subscribe(*this, &SaveService::DispatchLateBatch);
    // Like suspending, this sends the batch even while a lock is held.
    Application::Get().Quitting.Subscribe(*this, &SaveService::DispatchLateBatch);
}

void SaveService::OnLateFrame() {
    // An interval of 3 sends on frames 3, 6 and 9. The max keeps a 0 from becoming a division by
    // zero.
    if (Time::FrameCount() % std::max(BatchingFrameInterval, 1) == 0 && !LateBatchBlocked()) DispatchLateBatch();
}

Task<Response<LocalGameError>> SaveService::PrepareDatabaseState(CancellationToken cancellation) {
    // Set before the fetch, because GetChildCollection throws without it.
    _rootDocument = GetRootDocument(_authentication->UserID());
    const auto block = co_await FetchBlock(GetChildCollection(GlobalCollection), cancellation);
    if (block.IsError()) co_return block.Error();
    _globalBlock = block.Value();
    co_return true;
}

Task<Response<SaveDataBlock, LocalGameError>> SaveService::FetchLevelData(std::string scene,
                                                                          CancellationToken cancellation) {
    co_return co_await FetchBlock(GetChildCollection(scene), cancellation);
}

Task<Response<SaveDataBlock, LocalGameError>> SaveService::FetchBlock(std::string collection,
                                                                      CancellationToken cancellation) {
    const auto query = co_await WithCancellation(
        BackendExtensions::CatchError(_backend->Firebase().Firestore().List(collection)), cancellation);
    if (query.IsError()) co_return query.Error();
    co_return SaveDataBlock(query.Value());
}

const SaveDataBlock& SaveService::GlobalBlock() const {
    if (!_globalBlock) throw std::logic_error("The player's saves have not been read yet");
    return *_globalBlock;
}

SaveHandler SaveService::CreateGlobalHandler(ISaveLoad<>& source, std::string_view id) const {
    // Loading comes before hooking, so a source that raises OnSaveDirty while it takes in its
    // record does not write it straight back.
    SaveHandler handler(source, GetGlobalDocument(id));
    handler.Load(GlobalBlock());
    handler.Hook();
    return handler;
}

std::string SaveService::GetRootDocument(std::string_view userID) {
    return protocol::ChildOf("users", userID);
}

std::string SaveService::GetChildCollection(std::string_view id) const {
    if (!_rootDocument) throw std::logic_error("There is no player to save for yet");
    return protocol::ChildOf(*_rootDocument, id);
}

std::string SaveService::GetGlobalDocument(std::string_view id) const {
    return protocol::ChildOf(GetChildCollection(GlobalCollection), id);
}

void SaveService::Save(const ISaveLoad<>& source, std::string document, FirestoreBatch& batch) {
    batch.Set(std::move(document), source.WriteDocument());
}

FirestoreBatch& SaveService::GetLateBatch() {
    // Made at the first change, so a frame without changes has nothing to send.
    if (!_lateBatch) _lateBatch.emplace(_batcher->CreateBatch());
    return *_lateBatch;
}

void SaveService::DeleteAllData() {
    _authentication->SignOut();
}

} // namespace tendrio::app
