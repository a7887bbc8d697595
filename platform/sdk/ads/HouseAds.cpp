/*
 * Plays the part of an ad service with the game's own ads. Load and Show start coroutines that
 * raise the callbacks in a later frame, through the one Unit kept for each format. A load that
 * succeeds marks the unit loaded, a show uses that up, and Play carries the ad through to Hidden.
 * The showing flag is shared by both formats, so neither is ready while an ad is up.
 */
#include "platform/sdk/ads/HouseAds.h"

#include "platform/async/Waits.h"
#include "platform/base/Log.h"
#include "platform/base/ProcessState.h"
#include "platform/sdk/ads/HouseAdView.h"

namespace tendrio {
namespace {

const MediationError NoFill{204, "No ad is on offer"};
const MediationError NotReady{-24, "No ad is ready"};
const MediationError DisplayError{-4205, "The ad could not be displayed"};

bool TakeOne(int& remaining) {
    if (remaining == 0) return false;
    --remaining;
    return true;
}

/// A listener that throws must not keep an ad from ending.
template <class Argument>
void Tell(const Event<const Argument&>& listeners, const Argument& argument) {
    Log::Exceptions([&] { listeners.Raise(argument); });
}

} // namespace

HouseAds& HouseAds::Instance() {
    return ProcessState<HouseAds>();
}

void HouseAds::InitializeSdk() {
    AnswerStart();
}

Task<> HouseAds::AnswerStart() {
    co_await NextFrame();
    SdkInitialized.Raise({.isSuccessfullyInitialized = !failsToStart});
}

void HouseAds::Load(AdFormat format, const std::string& unitId) {
    UnitOf(format).id = unitId;
    ++UnitOf(format).requests;
    AnswerLoad(format);
}

Task<> HouseAds::AnswerLoad(AdFormat format) {
    co_await NextFrame();
    Unit& unit = UnitOf(format);
    // TakeOne comes first, so a planned failure is used up even when there are no ads.
    unit.loaded = !TakeOne(unit.loadsToFail) && !Ads.empty();
    if (unit.loaded) {
        unit.callbacks.Loaded.Raise();
    } else {
        unit.callbacks.LoadFailed.Raise(NoFill);
    }
}

bool HouseAds::IsReady(AdFormat format, const std::string& unitId) const {
    const Unit& unit = _units[static_cast<std::size_t>(format)];
    return unit.loaded && unit.id == unitId && !_showing;
}

void HouseAds::Show(AdFormat format, const std::string& unitId, const std::string& placement) {
    // Must be read before loaded is cleared below, since IsReady depends on it.
    const bool ready = IsReady(format, unitId);
    Unit& unit = UnitOf(format);
    unit.loaded = false;
    // A show that is not ready leaves the planned failures untouched.
    if (!ready || TakeOne(unit.showsToFail)) {
        Refuse(format, ready ? DisplayError : NotReady);
    } else {
        Play(format, {placement, NetworkName});
    }
}

Task<> HouseAds::Refuse(AdFormat format, MediationError error) {
    co_await NextFrame();
    Tell(Callbacks(format).DisplayFailed, error);
}

Task<> HouseAds::Play(AdFormat format, MediatedAd ad) {
    // With 3 ads, the fourth show takes index 0 again.
    GameObject& screen = Ads[_nextAd++ % Ads.size()].Instantiate();
    screen.KeepAcrossScenes();
    const Handle view = screen.GetComponent<HouseAdView>();
    const bool rewarded = format == AdFormat::Rewarded;
    _showing = true;
    // The countdown runs from here on, alongside the callbacks below, and its result is awaited
    // after them.
    const Task<bool> watched = view->RunCountdown(rewarded ? RewardedSeconds : InterstitialSeconds, rewarded);

    co_await NextFrame();
    Unit& unit = UnitOf(format);
    ++unit.impressions;
    Tell(unit.callbacks.Displayed, ad);
    Tell(unit.callbacks.RevenuePaid, ad);

    // The wait stands first in the condition, so an interstitial runs its countdown too.
    if (co_await watched && rewarded) {
        Tell(unit.callbacks.RewardReceived, ad);
        co_await view->AwaitClose();
    }
    view->Dismiss();
    // Cleared before Hidden is raised, so that a listener can show another loaded ad at once.
    _showing = false;
    Tell(unit.callbacks.Hidden, ad);
}

void HouseAds::ShowMediationDebugger() {
    if (Debugger) Debugger.Instantiate();
}

} // namespace tendrio
