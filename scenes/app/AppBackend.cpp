/*
 * Assembles the backend object, with a hub on the root itself and each further service on a named
 * child. BuildBackend sets the order in which they are added, hub first and platform gate last.
 * The hub and the gate also receive text-table entries for their error and state values, so the
 * wording stays in the tables and only the keys live here.
 */
#include "app/backend/AuthenticationService.h"
#include "app/backend/diagnostics/CrashlyticsService.h"
#include "app/backend/diagnostics/FirestoreLogReporterService.h"
#include "app/config/gate/PlatformService.h"
#include "app/config/remote/RemoteConfigService.h"
#include "app/data/config/FirestoreBundleService.h"
#include "app/data/config/FirestoreConfigService.h"
#include "app/data/prefs/FirestorePrefsService.h"
#include "app/data/saves/FirestoreBatcherService.h"
#include "app/data/saves/SaveService.h"
#include "app/startup/BackendStartup.h"
#include "platform/sdk/crash/JournalCrashReporter.h"
#include "scenes/app/AppPopup.h"
#include "scenes/app/AppServices.h"
#include "scenes/screens/offers/OfferScreens.h"

namespace tendrio::scenes {
namespace {

using namespace app;

void AddHub(GameObject& root) {
    using enum LocalGameError;
    // Each listed error has its own text key. A LocalGameError value without a pair here has only
    // the leading app_error_unknown entry to stand for it, so a new value that needs its own
    // wording needs a new pair.
    root.AddComponent<BackendService>().ErrorLocalizations = {
        TableEntry("app_error_unknown"),
        {
            {FirebaseDependencies, TableEntry("app_error_dependencies")},
            {InsufficientFunds, TableEntry("app_error_insufficient_funds")},
            {AdsUnavailable, TableEntry("app_error_ads_unavailable")},
            {Timeout, TableEntry("app_error_timeout")},
            {ServerBusy, TableEntry("app_error_server_busy")},
            {Untrusted, TableEntry("app_error_untrusted")},
        },
    };
    root.AddComponent<BackendStartup>();
}

void AddGate(GameObject& root) {
    using enum PlatformState;
    auto& gate = root.AddChildWith<PlatformService>("Platform");
    // The link is read each time the object is built, and the one page fills both parts of
    // StoreURL.
    const std::string storePage = ReadStoreLinks().appPage;
    gate.StoreURL = {storePage, storePage};
    gate.StateLocalizations = {
        TableEntry("gate_closed"),
        {
            {VersionOutdated, TableEntry("gate_version_outdated")},
            {RuntimeUpdated, TableEntry("gate_runtime_updated")},
            {Maintenance, TableEntry("gate_maintenance")},
        },
    };
}

void AddRemoteConfig(GameObject& root) {
    // Our own server sets no quota, so an operator's change need not wait for half a day.
    root.AddChildWith<RemoteConfigService>("Remote Config").CacheExpirationDuration =
        BuildEnvironmentData<SerializableTimespan>(SerializableTimespan::FromSeconds(1));
}

// The root carries BackendService and BackendStartup as components, while the calls below put
// every other service on a child of that root.
void BuildBackend(GameObject& root) {
    AddHub(root);
    root.AddChildWith<FirestoreLogReporterService>("Log Reporter");
    // The reporter is passed as a temporary unique_ptr, so nothing here keeps a handle to it after
    // this call.
    root.AddChildWith<CrashlyticsService>("Crash Reports", std::make_unique<JournalCrashReporter>());
    root.AddChildWith<AuthenticationService>("Authentication");
    root.AddChildWith<FirestoreBundleService>("Bundle");
    root.AddChildWith<FirestoreConfigService>("Configuration");
    root.AddChildWith<FirestoreBatcherService>("Batcher");
    root.AddChildWith<SaveService>("Saves");
    root.AddChildWith<FirestorePrefsService>("Preferences");
    AddRemoteConfig(root);
    AddGate(root);
}

} // namespace

Template BackendTemplate() {
    return {"Backend", BuildBackend};
}

} // namespace tendrio::scenes
