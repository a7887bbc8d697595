/*
 * Stands in for the leaderboard, match, ghost, ad, shop, tuning and haptic services. Queries
 * return constants, commands without a callback do nothing, and requests with one pass it a
 * failure through Answer, often with OfflineError beside it. Because the reply arrives before the
 * request returns, a caller must have its own state ready first. Nothing is stored but the haptic
 * switch, so the calls need no order.
 */
#pragma once

#include "game/core/services/IAdsService.h"
#include "game/core/services/IGhostStore.h"
#include "game/core/services/IHapticService.h"
#include "game/core/services/ILeaderboardService.h"
#include "game/core/services/IMatchService.h"
#include "game/core/services/IRemoteTuning.h"
#include "game/core/services/IShopService.h"

// Services that do nothing and answer neutrally, inside the call, so that the game runs whole without the cloud and
// without the app layer.

namespace tendrio::game {

inline constexpr char OfflineError[] = "Offline.";

// Reports a start that is finished without having made the service ready: code that waits for
// Finished goes on, and code that checks Ready stays away from the backend. LastError is empty all
// the same, so the offline state shows as text only in the replies to requests.
class NullLeaderboardService : public ILeaderboardService {
public:
    bool Ready() const override { return false; }
    bool Finished() const override { return true; }
    ErrorText LastError() const override { return std::nullopt; }
    std::string Uid() const override { return {}; }
    std::string Username() const override { return {}; }
    std::string CountryCode() const override { return {}; }
    bool UsernameSelectedByUser() const override { return false; }
    bool ProfileFinalized() const override { return false; }
    bool FreeRenameUsed() const override { return false; }

    void Initialize(InitializeCallback onDone) override { Answer(onDone, false, false); }
    void ClaimUsername(std::string_view, ProfileCallback onResult) override { Refuse(onResult); }
    void FinalizeProfile(std::string_view, std::string_view, ProfileCallback onResult) override { Refuse(onResult); }
    void UpdateProfile(std::string_view, std::string_view, ProfileCallback onResult) override { Refuse(onResult); }

    // Submissions answer with a bare false, without the error text that Refuse adds for profiles,
    // rows and ranks.
    void SubmitScore(GameMode, int, DoneCallback onDone) override { Answer(onDone, false); }
    void SubmitStars(int, DoneCallback onDone) override { Answer(onDone, false); }
    void SubmitWeeklyScore(GameMode, int, int, DoneCallback onDone) override { Answer(onDone, false); }
    void SubmitWeeklyStars(int, int, DoneCallback onDone) override { Answer(onDone, false); }
    // A caller that takes the higher of this and a local best keeps the local one.
    int GetBestScoreFromBackend(GameMode) const override { return 0; }

    void FetchTop(GameMode, int, RowsCallback onResult) override { Refuse(onResult); }
    void FetchTop(LeaderboardTab, LeaderboardPeriod, int, RowsCallback onResult) override { Refuse(onResult); }
    void FetchRivals(GameMode, std::span<const int>, RowsCallback onResult) override { Refuse(onResult); }
    void FetchRankWindowAbove(GameMode, int, int, RowsCallback onResult) override { Refuse(onResult); }
    void FetchRankWindowBelow(GameMode, int, int, RowsCallback onResult) override { Refuse(onResult); }
    void FetchPlayerRank(GameMode, int, RankCallback onResult) override { Refuse(onResult); }
    void FetchPlayerRank(LeaderboardTab, LeaderboardPeriod, int, RankCallback onResult) override { Refuse(onResult); }

    void Dispose() override {}

private:
    // The overloads are chosen by callback type, since the failure value differs: false for a
    // profile, no rows for a list, NoRank for a rank. A request with another callback type needs
    // its own overload or a direct Answer.
    static void Refuse(const ProfileCallback& onResult) { Answer(onResult, false, OfflineError); }
    static void Refuse(const RowsCallback& onResult) { Answer(onResult, std::nullopt, OfflineError); }
    static void Refuse(const RankCallback& onResult) { Answer(onResult, NoRank, OfflineError); }
};

// Reports no room and no opponent at all times, also after CreateMatch or JoinMatch. Seed, Mode
// and Round are mere fillers, so a caller has to go by InMatch before it uses them.
class NullMatchService : public IMatchService {
public:
    bool InMatch() const override { return false; }
    std::string RoomCode() const override { return {}; }
    int Seed() const override { return 0; }
    std::string OpponentName() const override { return {}; }
    GameMode Mode() const override { return GameMode::TimeTrial; }
    bool OpponentPresent() const override { return false; }
    int Round() const override { return 0; }

    // A view that shows a waiting state must enter it before this call; entered afterwards, it
    // would cover the failure that has already been reported.
    void CreateMatch(GameMode, CreateCallback onReady) override { Answer(onReady, std::nullopt, OfflineError); }
    void JoinMatch(std::string_view, JoinCallback onReady) override { Answer(onReady, 0, OfflineError); }
    void SetReady(int) override {}
    void PublishProgress(const MatchProgress&) override {}
    void PublishFinal(int) override {}
    void Leave() override {}
    void Tick(float) override {}
    void Dispose() override {}
};

// Keeps no run: HasPublished is still false after Publish, and Fetch replies with no ghost and the
// error text.
class NullGhostStore : public IGhostStore {
public:
    bool Available() const override { return false; }
    bool HasPublished(GameMode) const override { return false; }
    void Publish(const GhostRun&, LeaderboardPeriod, DoneCallback onDone) override { Answer(onDone, false); }
    void Fetch(std::string_view, GameMode, LeaderboardPeriod, FetchCallback onResult) override {
        Answer(onResult, std::nullopt, OfflineError);
    }
    void Dispose() override {}
};

// No ad is ever ready, yet both Show calls run their callback. Dropping it would leave a caller
// that continues from there waiting for good.
class NullAdsService : public IAdsService {
public:
    bool RewardedReady() const override { return false; }
    void ShowRewarded(std::string_view, std::function<void(bool)> onFinished) override { Answer(onFinished, false); }
    bool InterstitialReady() const override { return false; }
    void ShowInterstitial(std::string_view, std::function<void()> onFinished) override { Answer(onFinished); }
};

// The price is no value and not an empty text, so a caller can tell that there is none to show.
// BuyNoAds answers false and leaves NoAdsOwned as it was.
class NullShopService : public IShopService {
public:
    bool NoAdsOwned() const override { return false; }
    bool NoAdsOffered() const override { return false; }
    std::optional<std::string> NoAdsPrice() const override { return std::nullopt; }
    std::int64_t NoAdsReward(Currency) const override { return 0; }
    std::optional<TendrioColor> TryGetNoAdsSkin() const override { return std::nullopt; }
    bool OwnsPurchasedSkin(TendrioColor) const override { return false; }
    void MarkNoAdsPriceExposed() override {}
    void BuyNoAds(std::string_view, DoneCallback onDone) override { Answer(onDone, false); }
};

// The getters return no value instead of a default, which leaves the default to the caller; a
// number given here would pass for a configured one.
class NullRemoteTuning : public IRemoteTuning {
public:
    std::optional<int> TryGetEnergyPickupsPerSet() override { return std::nullopt; }
    void MarkEnergyVariantExposed() override {}
    std::optional<float> TryGetShieldInvincibleSeconds() override { return std::nullopt; }
    void MarkShieldInvincibleVariantExposed() override {}
    std::optional<SpecialOfferVariant> TryGetSpecialOfferVariant() override { return std::nullopt; }
    void MarkSpecialOfferVariantExposed() override {}
    std::optional<GameplayDifficulty> TryGetGameplayDifficulty() override { return std::nullopt; }
    void MarkGameplayDifficultyExposed() override {}
    std::optional<int> TryGetChallengerModePrice() override { return std::nullopt; }
    void MarkChallengerPriceExposed() override {}
    std::optional<int> TryGetProfileEditPrice() override { return std::nullopt; }
    void MarkProfileEditPriceExposed() override {}
    std::optional<InterstitialAdConfig> TryGetInterstitialAdConfig() override { return std::nullopt; }
    void MarkInterstitialAdConfigExposed() override {}
};

// Enabled gives back what SetEnabled stored, so a settings switch keeps its position although
// Available stays false and Play has no effect. The value starts at false and lasts as long as the
// object.
class NullHapticService : public IHapticService {
public:
    bool Enabled() const override { return _enabled; }
    void SetEnabled(bool enabled) override { _enabled = enabled; }
    bool Available() const override { return false; }
    void Configure(const HapticProfile&) override {}
    void Play(HapticEvent, float) override {}
    void Stop() override {}
    void SetFocus(bool) override {}
    void Dispose() override {}

private:
    bool _enabled = false;
};

} // namespace tendrio::game
