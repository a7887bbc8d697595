/*
 * Loads and shows house ads through the same calls for each format, and pictures them before and
 * after the reward is earned, then the debugger. The templates are set before the first load, and
 * each ad is closed before the next one is asked for.
 */
#include "platform/sdk/ads/HouseAds.h"
#include "scenes/app/ads/HouseAdScreens.h"
#include "tools/gallery/shots/Shots.h"

namespace tendrio::gallery {
namespace {

void ShowNextAd(Gallery& gallery, AdFormat format) {
    const std::string unit = format == AdFormat::Rewarded ? "house-rewarded" : "house-interstitial";
    HouseAds::Instance().Load(format, unit);
    gallery.Step(2);
    HouseAds::Instance().Show(format, unit, "gallery");
}

} // namespace

void ShootAds(Gallery& gallery) {
    HouseAds& ads = HouseAds::Instance();
    ads.Ads = scenes::HouseAdTemplates();
    ads.Debugger = scenes::HouseAdDebuggerTemplate();

    ShowNextAd(gallery, AdFormat::Rewarded);
    gallery.Shot("rewarded", 2.2f);
    gallery.Tap("HouseAd/CloseButton");
    ShowNextAd(gallery, AdFormat::Interstitial);
    gallery.Shot("interstitial");
    gallery.Tap("HouseAd/CloseButton");
    ShowNextAd(gallery, AdFormat::Rewarded);
    // One second past the rewarded time, when the ad is left by its continue button instead of the
    // close button.
    gallery.Shot("reward-earned", HouseAds::RewardedSeconds + 1);
    gallery.Tap("HouseAd/ContinueButton");

    ads.Load(AdFormat::Rewarded, "house-rewarded");
    gallery.Step(2);
    ads.ShowMediationDebugger();
    gallery.Shot("debugger");
}

} // namespace tendrio::gallery
