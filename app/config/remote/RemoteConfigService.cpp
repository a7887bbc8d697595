/*
 * Fetches the remote texts at start-up, makes the typed parameters from them and keeps the
 * player's place in each A/B test. PrepareDatabaseState fills _allValues, and must come before
 * PrepareUserState, whose parameters read it while they are being made. PrepareUserState then
 * compares each parameter's group with its checkpoint and reports new assignments. A failed or
 * slow fetch does not stop the app: the values activated earlier, or the local defaults, serve
 * instead.
 */
#include "app/config/remote/RemoteConfigService.h"

#include "app/analytics/AnalyticsService.h"
#include "app/backend/BackendExtensions.h"
#include "app/data/saves/SaveService.h"
#include "framework/injection/DependencyLocator.h"
#include "platform/async/Waits.h"

namespace tendrio::app {
namespace {

// Gives the game's struct a field mapping without changing it. It adds no data, so nothing is lost
// when Read returns only the base part.
struct InterstitialAdRecord : game::InterstitialAdConfig {
    static void MapFields(auto& self, auto field) {
        field("first_run_threshold", self.first_run_threshold);
        field("repeat_run_interval", self.repeat_run_interval);
        field("min_run_duration", self.min_run_duration);
        field("trigger_timing", self.trigger_timing);
    }
};

} // namespace

game::InterstitialAdConfig DocumentConverter<game::InterstitialAdConfig>::Read(const cloud::Value& value) {
    return FromValue<InterstitialAdRecord>(value);
}

cloud::Value DocumentConverter<game::InterstitialAdConfig>::Write(const game::InterstitialAdConfig& config) {
    return ToValue(InterstitialAdRecord{config});
}

void RemoteConfigService::BindDependencies() {
    DependencyLocator::BindBehaviour(this);
}

void RemoteConfigService::InjectDependencies() {
    _backend = DependencyLocator::Resolve<BackendService>();
}

Task<Response<LocalGameError>> RemoteConfigService::PrepareDatabaseState(CancellationToken cancellation) {
    cancellation.ThrowIfCancellationRequested();
    if (!_backend->IsFirebaseReady()) {
        _allValues.clear();
        _startupLoadOutcome = "initialization_defaults_fallback";
        Log::Warning("[RemoteConfig] Initialization failed; using local defaults for this session.");
        co_return true;
    }
    _startupLoadOutcome = "initializing";
    // Taken before the fetch, so that a timeout or error leaves the values of an earlier
    // activation in use.
    CaptureActivatedValues();

    // One deadline for both operations: with a budget of 5 seconds and a fetch of 3, activation
    // would get 2.
    const double deadline = Time::Realtime() + StartupFetchBudget;
    if (co_await TryCompleteStartupOperation(RemoteConfig().Fetch(CacheExpirationDuration.Value()), deadline,
                                             cancellation) &&
        co_await TryCompleteStartupOperation(WithoutResult(RemoteConfig().Activate()), deadline, cancellation)) {
        // Activation replaces what Values gives, so the copy has to be taken again.
        CaptureActivatedValues();
        _startupLoadOutcome = "fetched";
    }
    co_return true;
}

void RemoteConfigService::ClearDatabaseState() {
    _allValues.clear();
    _startupLoadOutcome = "not_started";
}

void RemoteConfigService::CaptureActivatedValues() {
    _allValues.clear();
    // Lower-cased here and in GetValue, so that lookups ignore case; of two keys differing in case
    // alone the later one stays.
    for (const auto& [key, text] : RemoteConfig().Values()) _allValues[ToLower(key)] = text;
}

Task<bool> RemoteConfigService::TryCompleteStartupOperation(Task<> operation, double deadline,
                                                            CancellationToken cancellation) {
    const auto remaining = static_cast<float>(deadline - Time::Realtime());
    try {
        const auto outcome = co_await WithTimeout(BackendExtensions::CatchError(operation), remaining, cancellation);
        if (outcome.IsSuccess()) co_return true;
        ReportStartupFallback(false);
    } catch (const TimeoutError&) {
        ReportStartupFallback(true);
    }
    co_return false;
}

void RemoteConfigService::ReportStartupFallback(bool timedOut) {
    // A timeout is named as such even when cached values exist; another failure is told apart by
    // whether there are any.
    _startupLoadOutcome = timedOut ? "timeout" : _allValues.empty() ? "defaults_fallback" : "cached_fallback";
    Log::Warning("[RemoteConfig] Startup {0}; keeping {1} activated keys and local defaults for this session.",
                 _startupLoadOutcome, _allValues.size());
}

std::optional<std::string> RemoteConfigService::GetValue(std::string_view key) const {
    const auto entry = _allValues.find(ToLower(key));
    return entry == _allValues.end() ? std::nullopt : std::optional(entry->second);
}

std::optional<std::string> RemoteConfigService::GetEnvironmentValue(std::string_view key) const {
    // With an environment named Beta, invincible_time becomes invincible_time_Beta, which GetValue
    // lower-cases.
    return GetValue(fmt::format("{}_{}", key, NameOf(BackendService::Environment())));
}

template <class T>
RemoteConfigService::Parameter<T> RemoteConfigService::CreateParameter(std::string key, T localDefault) {
    const auto parameter = std::make_shared<RemoteConfigParameter<T>>(*this, std::move(key), std::move(localDefault));
    _allParameters.push_back(parameter);
    return parameter;
}

void RemoteConfigService::RegisterParameters() {
    _allParameters.clear();
    // The type is spelled out because a literal would make T a const char*.
    TestConfig = CreateParameter<std::string>("TestConfig", "Hello From Local Config");
    EnergyModePickups = CreateParameter("energy_mode_pickups", 0);
    InvincibleTime = CreateParameter("invincible_time", 0.0f);
    SpecialOfferMode = CreateParameter("specialoffer_mode", 0);
    GameplayDifficulty = CreateParameter("gameplay_difficulty", 0);
    ChallengerModePrice = CreateParameter("challenger_mode_price", 50);
    ProfileEditPrice = CreateParameter("profile_edit_price", 50);
    InterstitialAdConfig = CreateParameter("iAd_data", game::InterstitialAdConfig::Default());
    NoAdsProduct = CreateParameter<std::string>("no_ads_product", "no_ads_tendrio");
}

void RemoteConfigService::PrepareUserState() {
    _saveHandler = DependencyLocator::Resolve<SaveService>().CreateGlobalHandler(*this, "remote_config");
    RegisterParameters();
    bool dirty = false;
    // The |= evaluates every call; a short-circuiting || would stop advancing tests after the
    // first change.
    for (const auto& parameter : _allParameters) dirty |= AdvanceTestingStage(*parameter);
    if (dirty) OnSaveDirty.Invoke();
}

void RemoteConfigService::ClearUserState() {
    _saveHandler.reset();
    _allParameters.clear();
}

// From {Exposed, "A"} and a new group "B", the checkpoint becomes {Left, "B"}, then Assigned, and
// analytics hears of B. If the new group is the default, it stays at Left. An unchanged group in
// stage Assigned or Exposed sends nothing, so a restart does not repeat the report.
bool RemoteConfigService::AdvanceTestingStage(const IRemoteConfigParameter& parameter) {
    using enum RemoteTestingStageType;
    RemoteTestingStageCheckpoint& checkpoint = GetCheckpoint(parameter);
    const bool regrouped = checkpoint.Group != parameter.Group();
    if (regrouped) checkpoint = {Left, parameter.Group()};

    const bool assigned = parameter.IsTesting() && (checkpoint.Type == None || checkpoint.Type == Left);
    if (assigned) {
        checkpoint.Type = Assigned;
        DependencyLocator::Resolve<AnalyticsService>().SendUserABAssigned(parameter.Key(), parameter.Group());
    }
    return regrouped || assigned;
}

// Inserts a checkpoint on the first request, with the present group, so that a new parameter does
// not count as regrouped.
RemoteTestingStageCheckpoint& RemoteConfigService::GetCheckpoint(const IRemoteConfigParameter& parameter) {
    const RemoteTestingStageCheckpoint first{.Group = parameter.Group()};
    return _saved.TestingCheckpoints.try_emplace(parameter.Key(), first).first->second;
}

void RemoteConfigService::MarkParameterExposed(const IRemoteConfigParameter& parameter) {
    RemoteTestingStageCheckpoint& checkpoint = GetCheckpoint(parameter);
    // Repeated exposures stop here, so only the first one in a group asks for a save.
    if (!parameter.IsTesting() || checkpoint.Type == RemoteTestingStageType::Exposed) return;
    checkpoint.Type = RemoteTestingStageType::Exposed;
    OnSaveDirty.Invoke();
}

} // namespace tendrio::app
