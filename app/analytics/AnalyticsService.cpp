/*
 * Sends events and user properties to the analytics client and holds back what cannot go out yet.
 * An event passes from SubmitEvent to TrySendEvent, which adds the common parameters, logs and
 * sends; if that fails before Firebase is ready, the backend queues it for one more try. User
 * properties take that queue from the start. A loading screen handle reports its own start and,
 * through EndLoadingScreen, its end, which also releases the screen report held in
 * _deferredScreen.
 */
#include "app/analytics/AnalyticsService.h"

#include <nlohmann/json.hpp>

#include "app/backend/BackendExtensions.h"
#include "app/backend/BackendService.h"
#include "app/config/remote/RemoteConfigService.h"
#include "app/shop/inventory/InventoryService.h"
#include "framework/injection/DependencyLocator.h"
#include "platform/base/Strings.h"
#include "platform/device/Device.h"

namespace tendrio::app {
namespace {

constexpr const char* FirstOpenSentKey = "first_open_sent";

// Catches its own formatting errors: TrySendEvent calls this ahead of the client, so an exception
// from here would keep the event from going out.
void LogEvent(std::string_view name, const AnalyticsParameters& parameters) {
    constexpr int Indent = 2;
    try {
        Log::Info("Sending Analytics Event, Name: {}, Parameters: {}", name, ToJsonObject(parameters).dump(Indent));
    } catch (const std::exception& error) {
        Log::Warning("[Analytics] Could not format {}: {}", name, TypeName(typeid(error)));
    }
}

} // namespace

LoadingScreenHandle::LoadingScreenHandle(AnalyticsService& service, std::string name)
    : _service(service), _name(std::move(name)) {
    // Reads _name because name has been moved from. The time taken here counts as loading, since
    // _timestamp is set before this body runs.
    service.SendLoadingScreenStartedEvent(_name);
    service.SendScreenShownEvent("Loading Screen", _name, ScreenLandType::land);
}

void LoadingScreenHandle::Stop() {
    const std::chrono::duration<double> loadTime = WallClock::Now() - _timestamp;
    if (_service) _service->EndLoadingScreen(*this, _name, loadTime.count());
}

void AnalyticsService::BindDependencies() {
    DependencyLocator::RegisterSingle(*this);
}

void AnalyticsService::InjectDependencies() {
    _backend = DependencyLocator::Resolve<BackendService>();
    _remoteConfig = DependencyLocator::Resolve<RemoteConfigService>();
    _inventory = DependencyLocator::Resolve<InventoryService>();
}

void AnalyticsService::SubmitEvent(Text name, AnalyticsParameters parameters) {
    // Once Firebase is ready, or with no backend, a failed event is dropped.
    if (TrySendEvent(name, parameters) || !_backend || _backend->IsFirebaseReady()) return;
    // The name is copied because the view may not outlive this call. TrySendEvent appended to its
    // own copy, so these parameters still lack the common ones and the second try adds them just
    // once.
    _backend->SchedulePostFirebaseAction(
        WhileAlive(*this, [this, name = std::string(name), parameters] { TrySendEvent(name, parameters); }));
}

bool AnalyticsService::TrySendEvent(Text name, AnalyticsParameters parameters) {
    try {
        AppendCommonParameters(parameters);
        if (LogEvents) LogEvent(name, parameters);
        _client.LogEvent(name, parameters);
        return true;
    } catch (const std::exception& error) {
        Log::Warning("[Analytics] Could not submit {}: {}", name, TypeName(typeid(error)));
        return false;
    }
}

void AnalyticsService::AppendCommonParameters(AnalyticsParameters& parameters) const {
    for (const auto& parameter : _remoteConfig->AllParameters()) {
        // Only values under test are added: the key "shop" would give the parameter "abtest_shop",
        // holding the group.
        if (parameter->IsTesting()) parameters.emplace_back("abtest_" + parameter->Key(), parameter->Group());
    }
    parameters.emplace_back("build_environment", BackendExtensions::ToID(BuildEnvironment()));
}

void AnalyticsService::SendUserProperty(Text name, Text value) {
    if (!_backend) return;
    _backend->SchedulePostFirebaseAction(WhileAlive(
        *this, [this, name = std::string(name), value = std::string(value)] { SetUserProperty(name, value); }));
}

void AnalyticsService::SetUserProperty(Text name, Text value) {
    try {
        if (LogEvents) Log::Info("Setting Analytics User Property, Name: {}, Value: {}", name, value);
        _client.SetUserProperty(name, value);
    } catch (...) {
        Log::Warning("[Analytics] Could not set user property {}: {}", name, MessageOf());
    }
}

void AnalyticsService::SendFirstOpenEvent() {
    // The checks run left to right: a queued try or a stored 1 ends the call before anything is
    // sent.
    if (_firstOpenPending || Device::Prefs().GetInt(FirstOpenSentKey, 0) == 1 || TrySendFirstOpen()) return;
    _firstOpenPending = true;
    _backend->SchedulePostFirebaseAction(WhileAlive(*this, [this] {
        // Cleared before the try, so that a later call can start over if this one fails too.
        _firstOpenPending = false;
        TrySendFirstOpen();
    }));
}

bool AnalyticsService::TrySendFirstOpen() {
    if (!TrySendEvent("cv_first_open", {})) return false;
    // Stored only after a successful send; a failure leaves the key as it was.
    Device::Prefs().SetInt(FirstOpenSentKey, 1);
    Device::Prefs().Save();
    return true;
}

std::shared_ptr<LoadingScreenHandle> AnalyticsService::GetLoadingScreenHandle(std::string name) {
    _activeLoadingScreen = std::make_shared<LoadingScreenHandle>(*this, std::move(name));
    _deferredScreen.reset();
    return _activeLoadingScreen;
}

void AnalyticsService::EndLoadingScreen(const LoadingScreenHandle& handle, Text name, double loadTime) {
    SendLoadingScreenFinishedEvent(name, loadTime);
    // A handle that a newer one has replaced leaves the newer one active. The reset may destroy
    // the handle and the text behind name, so neither is used after it.
    if (_activeLoadingScreen.get() == &handle) _activeLoadingScreen.reset();
    if (const auto held = std::exchange(_deferredScreen, std::nullopt))
        SendScreenShownEvent(held->name, held->source, held->landType);
}

std::string AnalyticsService::ToAnalyticsCode(LocalGameError error) {
    std::string code;
    for (const char letter : NameOf(error)) {
        // The first letter gets no underscore: "AdsUnavailable" would give "Ads_Unavailable", then
        // lower case. Each capital starts a word, so "ABC" would give "a_b_c".
        if (letter >= 'A' && letter <= 'Z' && !code.empty()) code += '_';
        code += letter;
    }
    return ToLower(code);
}

} // namespace tendrio::app
