#include "app/startup/BackendStartup.h"

#include <fmt/chrono.h>

#include "app/ads/AdsService.h"
#include "app/analytics/AdjustService.h"
#include "app/analytics/AnalyticsService.h"
#include "app/backend/AuthenticationService.h"
#include "app/backend/BackendExtensions.h"
#include "app/backend/diagnostics/CodeClock.h"
#include "app/backend/diagnostics/CrashlyticsService.h"
#include "app/config/gate/PlatformService.h"
#include "app/config/remote/RemoteConfigService.h"
#include "app/data/config/FirestoreBundleService.h"
#include "app/data/config/FirestoreConfigService.h"
#include "app/data/prefs/FirestorePrefsService.h"
#include "app/data/saves/SaveService.h"
#include "app/notifications/NotificationsService.h"
#include "app/shop/inventory/InventoryService.h"
#include "app/shop/purchases/ShopService.h"
#include "app/startup/AsyncRetryContext.h"
#include "app/startup/StageTracking.h"
#include "platform/async/Waits.h"
#include "platform/device/Device.h"
#include "platform/scene/Application.h"

namespace tendrio::app {
namespace {

using CodeClockExtensions::Measure;

template <class Service>
Service& The() {
    return DependencyLocator::Resolve<Service>();
}

/// One service's share of the player's preparation. One that throws is called again by the next run.
struct PlayerState {
    void (*prepare)();
    void (*clear)();
};

template <class Service>
constexpr PlayerState UserStateOf{[] { The<Service>().PrepareUserState(); }, [] { The<Service>().ClearUserState(); }};
template <class Service>
constexpr PlayerState BackendStateOf{[] { The<Service>().PrepareBackendState(); },
                                     [] { The<Service>().ClearBackendState(); }};
constexpr PlayerState TimingState{[] { The<BackendService>().Timing.PrepareUserState(); },
                                  [] { The<BackendService>().Timing.ClearUserState(); }};

// clang-format off
constexpr PlayerState PreparationOrder[] = {
    UserStateOf<RemoteConfigService>,
    TimingState,
    BackendStateOf<ShopService>,
    UserStateOf<FirestorePrefsService>,
    BackendStateOf<AdsService>,
    UserStateOf<InventoryService>,
    UserStateOf<NotificationsService>,
};
// clang-format on

void ClearDatabase() {
    The<FirestoreConfigService>().ClearDatabaseState();
    The<RemoteConfigService>().ClearDatabaseState();
}

Task<> StartAttribution() {
    The<AdjustService>().Initialize();
    co_await The<AdjustService>().RequestAppTrackingAuthorization();
}

Task<> Forever() {
    return CompletionSource<>().GetTask();
}

CancellationToken ExitToken() {
    return Application::Get().ExitToken();
}

} // namespace

void BackendStartup::InjectDependencies() {
    _backend = The<BackendService>();
}

Task<> BackendStartup::Run() {
    co_await Retry("connectivity", &BackendStartup::CheckConnectivity);
    if (!_clientsStarted) co_await StartClients();
    co_await TrackAndRetry("authentication", &BackendStartup::PrepareAuthentication);
    co_await Measure(The<FirestoreBundleService>().Initialize(ExitToken()), "Initialize Bundle");

    // What an earlier run read may be the very reason why it threw.
    ClearDatabase();
    co_await TrackAndRetry("database", &BackendStartup::QueryDatabase, ClearDatabase);
    if (!The<PlatformService>().Initialize()) co_await Forever();

    ApplyData();
    _backend->_initialized.Set();
}

Task<> BackendStartup::StartClients() {
    co_await TrackStartupStage("attribution", StartAttribution);
    Measure(The<AdsService>().Initialize(ExitToken()), "Initialize Ads");
    co_await TrackAndRetry("cloud", &BackendStartup::PrepareFirebase);

    _clientsStarted = true;
    The<AdjustService>().AssignAttributionData();
    The<CrashlyticsService>().Initialize();
    The<NotificationsService>().Initialize();
    The<NotificationsService>().RequestPermission();
    _backend->ApplicationPauseEvent.Register([](auto) { The<AnalyticsService>().SendSessionBackgroundEvent(); });
}

Task<> BackendStartup::Retry(std::string stage, Step execute, std::function<void()> clear) {
    co_await AsyncRetryContext::Invoke(stage, std::bind_front(execute, this), clear, ExitToken());
}

Task<> BackendStartup::TrackAndRetry(std::string stage, Step execute, std::function<void()> clear) {
    return TrackStartupStage(stage, [=, this] { return Retry(stage, execute, clear); });
}

Task<Response<LocalGameError>> BackendStartup::CheckConnectivity(CancellationToken cancellation) {
    constexpr int NoContent = 204;
    if (!Device::NetworkReachable()) co_return LocalGameError::Timeout;
    // There is no server to ask, and the cloud stage says so.
    if (!cloud::IsConfigured()) co_return true;

    const HttpResponse answer = co_await cloud::Default().Probe(ConnectivityProbeTimeout, cancellation);
    if (answer.result == HttpResult::Success && answer.status == NoContent) co_return true;
    Log::Warning("[Backend] Connectivity probe rejected: {0}, code {1}", ToString(answer.result), answer.status);
    if (!answer.error.empty()) Log::Warning("[Backend] Connectivity probe failed: " + answer.error);
    co_return answer.untrusted ? LocalGameError::Untrusted : LocalGameError::Timeout;
}

Task<Response<LocalGameError>> BackendStartup::PrepareFirebase(CancellationToken cancellation) {
    cancellation.ThrowIfCancellationRequested();
    if (!cloud::IsConfigured()) {
        Log::Error("Cloud Error Status: NotConfigured");
        co_return LocalGameError::FirebaseDependencies;
    }
    try {
        _backend->UseCloud(cloud::Default());
    } catch (...) {
        // An action that waited for the cloud has failed. Passing that on would start the ads a second time.
        co_return BackendExtensions::ToError();
    }
    co_return true;
}

Task<Response<LocalGameError>> BackendStartup::PrepareAuthentication(CancellationToken cancellation) {
    auto& authentication = The<AuthenticationService>();
    const auto response = co_await Measure(authentication.PrepareUserState(cancellation), "Prepare Authentication");
    if (response.IsSuccess()) {
        const auto created = std::chrono::system_clock::to_time_t(authentication.GetAccountCreationTime());
        Log::Info("Cloud User ID: {}", authentication.UserID());
        Log::Info("Cloud Account Created: {:%F %T} UTC", fmt::gmtime(created));
    }
    co_return response;
}

Task<Response<LocalGameError>> BackendStartup::QueryDatabase(CancellationToken cancellation) {
    // The attempt before may have found that the server no longer knows the stored account.
    if (const auto user = co_await The<AuthenticationService>().PrepareUserState(cancellation); user.IsError())
        co_return user;

    co_return co_await BackendExtensions::FirstErrorOf({
        TrackDatabaseStage("documents_config",
                           [=] { return The<FirestoreConfigService>().PrepareDatabaseState(cancellation); }),
        TrackDatabaseStage("global_save", [=] { return The<SaveService>().PrepareDatabaseState(cancellation); }),
        TrackDatabaseStage(
            "remote_config", [=] { return The<RemoteConfigService>().PrepareDatabaseState(cancellation); },
            [] { return The<RemoteConfigService>().StartupLoadOutcome(); }),
    });
}

void BackendStartup::ApplyData() {
    for (; _preparedCount < std::size(PreparationOrder); ++_preparedCount) PreparationOrder[_preparedCount].prepare();
}

void BackendStartup::ClearData() {
    for (const PlayerState& state : PreparationOrder) state.clear();
    _preparedCount = 0;
}

} // namespace tendrio::app
