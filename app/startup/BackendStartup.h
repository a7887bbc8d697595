#pragma once

#include "app/backend/BackendService.h"
#include "framework/core/Response.h"

namespace tendrio::app {

/// The stages of `BackendService::Initialize`, from the connectivity probe to the player's preparation. A stage that
/// answers an error is retried behind the popup. One that throws ends the run; the next run reads the database anew and
/// repeats nothing that must happen only once.
class BackendStartup : public Component, public IInjectDependency {
public:
    static constexpr std::chrono::seconds ConnectivityProbeTimeout{5};

    Task<> Run();
    /// The mirror of the player's preparation.
    void ClearData();

    void InjectDependencies() override;

private:
    using Step = Task<Response<LocalGameError>> (BackendStartup::*)(CancellationToken);

    Task<> Retry(std::string stage, Step execute, std::function<void()> clear = {});
    Task<> TrackAndRetry(std::string stage, Step execute, std::function<void()> clear = {});

    Task<> StartClients();
    Task<Response<LocalGameError>> CheckConnectivity(CancellationToken cancellation);
    Task<Response<LocalGameError>> PrepareFirebase(CancellationToken cancellation);
    Task<Response<LocalGameError>> PrepareAuthentication(CancellationToken cancellation);
    Task<Response<LocalGameError>> QueryDatabase(CancellationToken cancellation);
    void ApplyData();

    Handle<BackendService> _backend;
    bool _clientsStarted = false;
    /// How many of the services are prepared for the player.
    std::size_t _preparedCount = 0;
};

} // namespace tendrio::app
