#pragma once

#include <optional>
#include <string>

#include "app/config/LocalGameError.h"
#include "app/data/saves/FirestoreBatch.h"
#include "app/data/saves/SaveHandler.h"
#include "framework/core/Response.h"
#include "framework/injection/DependencyInjector.h"

namespace tendrio::app {

class AuthenticationService;
class BackendService;
class FirestoreBatcherService;

/// Keeps the player's documents under "users/{uid}". The global ones are read with one query at start-up, a level's
/// with one before its scene. Changes collect in the late batch, which goes out at the end of the frame, and when the
/// app is paused or quits.
class SaveService : public Component, public IBindDependency, public IInjectDependency {
public:
    /// Holds the late batch back, so that changes over several frames are saved as one.
    class LateBatchLockHandle : public Tracked {
    public:
        explicit LateBatchLockHandle(SaveService& service) : _service(service) {}
        ~LateBatchLockHandle() { Dispose(); }

        bool IsOn() const { return _isOn; }
        /// Each throws std::logic_error when the handle is in that state already.
        void Lock();
        void Free();
        /// Disposes the handle when the component is destroyed.
        void Bind(const Component& component);
        void Dispose();

    private:
        Handle<SaveService> _service;
        bool _isOn = false;
    };

    /// Over how many frames changes may collect; at least 1.
    int BatchingFrameInterval = 1;

    Task<Response<LocalGameError>> PrepareDatabaseState(CancellationToken cancellation);
    Task<Response<SaveDataBlock, LocalGameError>> FetchLevelData(std::string scene, CancellationToken cancellation);

    /// Throws std::logic_error until it has been read, so that no default can pass for the player's save.
    const SaveDataBlock& GlobalBlock() const;
    /// Loads the source from its global document and then hooks it, for as long as the result is kept.
    [[nodiscard]] SaveHandler CreateGlobalHandler(ISaveLoad<>& source, std::string_view id) const;

    static std::string GetRootDocument(std::string_view userID);
    /// Both throw std::logic_error before the database stage.
    std::string GetChildCollection(std::string_view id) const;
    std::string GetGlobalDocument(std::string_view id) const;

    /// Replaces the document with the source's record of this moment.
    void Save(const ISaveLoad<>& source, std::string document) { Save(source, std::move(document), GetLateBatch()); }
    static void Save(const ISaveLoad<>& source, std::string document, FirestoreBatch& batch);
    bool LateBatchBlocked() const { return _lateBatchLocks > 0; }

    /// Gives up the account: the next launch is a new player.
    void DeleteAllData();

    void BindDependencies() override;
    void InjectDependencies() override;

private:
    void OnCreate() override;
    void OnLateFrame() override;
    void OnDestroy() override { DispatchLateBatch(); }

    Task<Response<SaveDataBlock, LocalGameError>> FetchBlock(std::string collection, CancellationToken cancellation);
    FirestoreBatch& GetLateBatch();
    void DispatchLateBatch() { _lateBatch.reset(); }

    Handle<BackendService> _backend;
    Handle<AuthenticationService> _authentication;
    Handle<FirestoreBatcherService> _batcher;
    std::optional<std::string> _rootDocument;
    std::optional<SaveDataBlock> _globalBlock;
    std::optional<FirestoreBatch> _lateBatch;
    int _lateBatchLocks = 0;
};

} // namespace tendrio::app
