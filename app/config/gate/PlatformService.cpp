/*
 * Decides from the cached configuration, and then from live changes to the same document, whether
 * the app may run. Initialize takes the baseline and starts listening only when the first check
 * passes; each later snapshot goes through the same check. A failed check drops the listener and
 * starts the procedure that ends in quitting.
 */
#include "app/config/gate/PlatformService.h"

#include "app/data/config/FirestoreConfigService.h"
#include "app/presentation/shared/UnifiedUIService.h"
#include "app/startup/levels/LevelsService.h"
#include "platform/device/Device.h"
#include "platform/scene/Application.h"

namespace tendrio::app {

bool PlatformService::Initialize() {
    constexpr auto Document = FirestoreConfigService::PlatformDocument;
    _appVersion = Version::Parse(Device::AppVersion());
    _config = DependencyLocator::Resolve<FirestoreConfigService>().GetData<PlatformConfigData>(Document);
    // Taken before the check, so RuntimeUpdated can only come from a later snapshot.
    _runtime = _config.Runtime;
    if (!ProcessValidity()) return false;

    cloud::DocumentClient& database = DependencyLocator::Resolve<BackendService>().Firebase().Firestore();
    _documentListener =
        database.ListenToDocument(Document, [this](const auto& snapshot) { DocumentChangeCallback(snapshot); });
    return true;
}

PlatformState PlatformService::CheckState() const {
    // Without a minimum the empty optional compares lower than any version, so this passes. An
    // outdated build in maintenance is reported as outdated.
    if (_config.Current().MinimumVersion > _appVersion) return PlatformState::VersionOutdated;
    if (_config.Runtime != _runtime) return PlatformState::RuntimeUpdated;
    if (_config.Current().Maintenance) return PlatformState::Maintenance;
    return PlatformState::Valid;
}

bool PlatformService::ProcessValidity() {
    const PlatformState state = CheckState();
    if (state == PlatformState::Valid) return true;
    // Stops later snapshots from starting a second procedure.
    _documentListener.reset();
    UpdateProcedure(state);
    return false;
}

void PlatformService::DocumentChangeCallback(const cloud::DocumentSnapshot& snapshot) {
    // An operator's slip, be it a deleted or a malformed document, ends nobody's run.
    if (!snapshot.Exists()) return;
    // FromValue throws before the assignment, so a malformed document leaves the old _config to be
    // checked again.
    Log::Exceptions([&] { _config = FromValue<PlatformConfigData>(snapshot.data); });
    ProcessValidity();
}

Task<> PlatformService::UpdateProcedure(PlatformState state) {
    co_await DependencyLocator::Resolve<LevelsService>().LeaveForGood();
    InfoPopup& popup = *DependencyLocator::Resolve<UnifiedUIService>().InfoPopup;
    co_await popup.Construct().SetTitle(StateLocalizations.Get(state)).SetCancelActive(false).Show();
    if (state == PlatformState::VersionOutdated) OpenStore();
    Application::Get().Quit();
}

void PlatformService::OpenStore() const {
    if (!StoreURL.Value().empty()) Device::OpenUrl(StoreURL.Value());
}

} // namespace tendrio::app
