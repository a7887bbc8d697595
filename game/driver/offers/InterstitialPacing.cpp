/*
 * Counts finished runs and decides when the next interstitial may come. OnRunEndedForInterstitial
 * updates the count, tests the run against the active config, and then either shows the ad or arms
 * it for ShowArmedThen. Both ways end in TriggerInterstitial, which sets the count back to zero
 * once the ad service calls back.
 */
#include "game/driver/offers/InterstitialPacing.h"

#include "game/driver/GameContext.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"

namespace tendrio::game {

InterstitialAdConfig InterstitialPacing::GetActiveInterstitialConfig() const {
    const InterstitialConfig& own = _game.cfg.interstitial;
    // A remote config replaces the local one as a whole; the two are not mixed field by field.
    return _game.services.RemoteTuning->TryGetInterstitialAdConfig().value_or(
        InterstitialAdConfig{own.firstRunThreshold, own.repeatRunInterval, own.minRunDuration, own.triggerTiming});
}

bool InterstitialPacing::EvaluateInterstitialEligibility(const InterstitialAdConfig& config) const {
    if (!_game.IsSolo() || _game.run.tutorial) return false;
    if (_game.run.clock < config.min_run_duration) {
        Log::Info("[Interstitial] Run duration ({:.1f}s) < required minimum ({:.1f}s). Not eligible.", _game.run.clock,
                  config.min_run_duration);
    } else if (_runsSinceLastAd && *_runsSinceLastAd < config.repeat_run_interval) {
        Log::Info("[Interstitial] Runs since last ad ({}) < repeat interval ({}).", *_runsSinceLastAd,
                  config.repeat_run_interval);
    } else if (!_runsSinceLastAd && _game.sessionRunNumber < config.first_run_threshold) {
        Log::Info("[Interstitial] Session run ({}) < first run threshold ({}).", _game.sessionRunNumber,
                  config.first_run_threshold);
    } else if (!_game.services.Ads->InterstitialReady()) {
        Log::Info("[Interstitial] Ad network not ready or player owns No Ads.");
    } else {
        return true;
    }
    return false;
}

void InterstitialPacing::OnRunEndedForInterstitial() {
    // An ad armed by an earlier run and not used must not carry over.
    Disarm();
    if (_game.run.rewardedWatched) {
        Log::Info("[Interstitial] Rewarded ad was watched in this run: counts as an ad, resetting interval counter.");
        _runsSinceLastAd = 0;
        return;
    }
    // Counted before the test, so the run that just ended is included. Without an earlier ad there
    // is nothing to count from and it stays empty.
    if (_runsSinceLastAd) ++*_runsSinceLastAd;

    const InterstitialAdConfig config = GetActiveInterstitialConfig();
    if (!EvaluateInterstitialEligibility(config)) return;
    if (EqualsIgnoreCase(config.trigger_timing, InterstitialTriggerTimingNames::Retry)) {
        Log::Info("[Interstitial] Qualified for interstitial; armed for Retry button.");
        _pendingOnRetry = true;
    } else {
        Log::Info("[Interstitial] Qualified for interstitial; showing on level complete.");
        TriggerInterstitial(AdPlacements::RunEnd, {});
    }
}

void InterstitialPacing::ShowArmedThen(std::function<void()> then) {
    if (std::exchange(_pendingOnRetry, false)) {
        TriggerInterstitial(AdPlacements::Retry, std::move(then));
    } else {
        then();
    }
}

void InterstitialPacing::TriggerInterstitial(std::string_view placement, std::function<void()> onFinished) {
    _game.services.RemoteTuning->MarkInterstitialAdConfigExposed();
    // An armed ad may no longer be ready when retry is pressed. The continuation still has to run,
    // or the retry would stall; the count is left as it is.
    if (!_game.services.Ads->InterstitialReady()) return Answer(onFinished);
    const auto onShown = [this, onFinished] {
        _runsSinceLastAd = 0;
        Answer(onFinished);
    };
    _game.services.Ads->ShowInterstitial(placement, WhileAlive(*this, onShown));
}

} // namespace tendrio::game
