#pragma once

#include "app/ads/AdProperties.h"
#include "app/data/saves/SaveHandler.h"
#include "framework/core/values/SerializeReferenceInstance.h"
#include "framework/injection/DependencyInjector.h"

namespace tendrio::app {

class AdjustService;
class AnalyticsService;
class InventoryService;
class ItemsService;
class SaveService;
class UnifiedUIService;

/// The player's global document "ads".
struct AdsProgressData {
    int RewardedViews = 0;
    int InterstitialViews = 0;

    std::int64_t TotalViews() const { return std::int64_t{RewardedViews} + InterstitialViews; }

    static void MapFields(auto& self, auto field) {
        field("RewardedViews", self.RewardedViews);
        field("InterstitialViews", self.InterstitialViews);
    }
};

/// Shows rewarded and interstitial ads through its provider, reports each step and counts the views. The backend's
/// start-up calls Initialize, and later PrepareBackendState.
class AdsService : public Component,
                   public IBindDependency,
                   public IInjectDependency,
                   public ISaveLoad<AdsProgressData> {
public:
    using ProgressData = AdsProgressData;

    /// Mutes the app for as long as it lives.
    class [[nodiscard]] PlaybackProcedureHandle {
    public:
        PlaybackProcedureHandle() { StartPlaybackProcedure(); }
        PlaybackProcedureHandle(const PlaybackProcedureHandle&) = delete;
        PlaybackProcedureHandle& operator=(const PlaybackProcedureHandle&) = delete;
        ~PlaybackProcedureHandle() { EndPlaybackProcedure(); }
    };

    SerializeReferenceInstance<IAdsProvider> Provider;
    RewardedProperty Rewarded{*this};
    InterstitialProperty Interstitial{*this};

    void BindDependencies() override;
    void InjectDependencies() override;

    /// A provider that fails to start is not tried again in this run.
    Task<> Initialize(CancellationToken cancellation);
    bool Available() const { return _available; }
    bool HasNoAdsItem() const;
    void ShowDebugger() { Provider->ShowDebugger(); }
    /// For trying out a provider: each shows an ad for the placement "test".
    void TestRewarded();
    void TestInterstitial() { Interstitial.Show("test"); }

    void PrepareBackendState();
    void ClearBackendState() { _saveHandler.reset(); }
    /// None before PrepareBackendState; an ad shown that early is not counted.
    const std::optional<ProgressData>& Progress() const { return _progress; }
    ProgressData GetSaveData() const override { return _progress.value(); }
    void ApplySaveData(ProgressData data) override { _progress = data; }

    static PlaybackProcedureHandle GetPlaybackHandle() { return {}; }
    static void StartPlaybackProcedure();
    static void EndPlaybackProcedure();

private:
    friend class AdProperty;
    friend class RewardedProperty;
    friend class InterstitialProperty;

    void CountView(int ProgressData::* counter);

    Handle<AnalyticsService> _analytics;
    Handle<AdjustService> _adjust;
    Handle<SaveService> _save;
    Handle<ItemsService> _items;
    Handle<InventoryService> _inventory;
    Handle<UnifiedUIService> _unifiedUI;
    bool _available = false;
    std::optional<ProgressData> _progress;
    std::optional<SaveHandler> _saveHandler;
};

} // namespace tendrio::app
