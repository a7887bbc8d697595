#pragma once

#include <map>
#include <memory>

#include "app/backend/BackendService.h"
#include "app/config/remote/RemoteConfigParameter.h"
#include "app/data/BuildEnvironmentData.h"
#include "framework/core/Response.h"
#include "framework/core/values/SerializableTimespan.h"
#include "game/core/config/OfferConfig.h"

namespace tendrio::app {

template <>
struct DocumentConverter<game::InterstitialAdConfig> {
    static game::InterstitialAdConfig Read(const cloud::Value& value);
    static cloud::Value Write(const game::InterstitialAdConfig& config);
};

struct RemoteConfigSaveData {
    std::map<std::string, RemoteTestingStageCheckpoint> TestingCheckpoints;

    static void MapFields(auto& self, auto field) { field("TestingCheckpoints", self.TestingCheckpoints); }
};

/// The values that the operator may tune, and the player's stage in the A/B test of each. The database stage fetches
/// them, within a budget and without ever failing the start-up; the player's preparation makes the parameters.
class RemoteConfigService : public Component,
                            public IBindDependency,
                            public IInjectDependency,
                            public ISaveLoad<RemoteConfigSaveData> {
public:
    template <class T>
    using Parameter = std::shared_ptr<RemoteConfigParameter<T>>;

    /// In real seconds, for fetching and activating together.
    static constexpr float StartupFetchBudget = 5;

    /// How old the device's values may be before a start-up asks the server again.
    BuildEnvironmentData<SerializableTimespan> CacheExpirationDuration{
        SerializableTimespan::FromSeconds(1), SerializableTimespan::FromSeconds(1), SerializableTimespan::FromHours(12),
        SerializableTimespan::FromHours(12)};

    /// Null until the player is prepared.
    Parameter<std::string> TestConfig, NoAdsProduct;
    Parameter<int> EnergyModePickups, SpecialOfferMode, GameplayDifficulty, ChallengerModePrice, ProfileEditPrice;
    Parameter<float> InvincibleTime;
    Parameter<game::InterstitialAdConfig> InterstitialAdConfig;
    const std::vector<std::shared_ptr<IRemoteConfigParameter>>& AllParameters() const { return _allParameters; }

    Task<Response<LocalGameError>> PrepareDatabaseState(CancellationToken cancellation);
    void ClearDatabaseState();
    /// "fetched", or the kind of fallback.
    const std::string& StartupLoadOutcome() const { return _startupLoadOutcome; }

    /// The fetched texts, by their keys in lower case.
    const StringMap<std::string>& AllValues() const { return _allValues; }
    /// Keys ignore case.
    std::optional<std::string> GetValue(std::string_view key) const;
    /// The value of "key_Release", or of whichever environment this is. It outranks the plain key's.
    std::optional<std::string> GetEnvironmentValue(std::string_view key) const;

    void PrepareUserState();
    void ClearUserState();
    RemoteTestingStageCheckpoint& GetCheckpoint(const IRemoteConfigParameter& parameter);
    void MarkParameterExposed(const IRemoteConfigParameter& parameter);

    RemoteConfigSaveData GetSaveData() const override { return _saved; }
    void ApplySaveData(RemoteConfigSaveData data) override { _saved = std::move(data); }
    void BindDependencies() override;
    void InjectDependencies() override;

private:
    cloud::RemoteConfigClient& RemoteConfig() const { return _backend->Firebase().RemoteConfig(); }
    void CaptureActivatedValues();
    Task<bool> TryCompleteStartupOperation(Task<> operation, double deadline, CancellationToken cancellation);
    void ReportStartupFallback(bool timedOut);

    void RegisterParameters();
    template <class T>
    Parameter<T> CreateParameter(std::string key, T localDefault);
    /// Tells whether the checkpoint changed.
    bool AdvanceTestingStage(const IRemoteConfigParameter& parameter);

    Handle<BackendService> _backend;
    StringMap<std::string> _allValues;
    std::string _startupLoadOutcome = "not_started";
    std::vector<std::shared_ptr<IRemoteConfigParameter>> _allParameters;
    RemoteConfigSaveData _saved;
    std::optional<SaveHandler> _saveHandler;
};

} // namespace tendrio::app
