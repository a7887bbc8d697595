#pragma once

#include <functional>
#include <string_view>

namespace tendrio::game {

namespace AdPlacements {
inline constexpr char Revive[] = "revive";
inline constexpr char DoubleStars[] = "x2_stars";
inline constexpr char SpecialOffer[] = "special_offer";
inline constexpr char RunEnd[] = "run_end";
inline constexpr char Retry[] = "retry";
} // namespace AdPlacements

/// Rewarded and interstitial ads, shown for one of the AdPlacements.
class IAdsService {
public:
    virtual ~IAdsService() = default;

    virtual bool RewardedReady() const = 0;
    virtual void ShowRewarded(std::string_view placement, std::function<void(bool earned)> onFinished) = 0;

    /// False while the player holds the no-ads grant.
    virtual bool InterstitialReady() const = 0;
    /// Answers when the ad is closed, and also when it failed to show.
    virtual void ShowInterstitial(std::string_view placement, std::function<void()> onFinished) = 0;
};

} // namespace tendrio::game
