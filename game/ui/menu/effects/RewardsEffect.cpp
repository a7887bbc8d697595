/*
 * Counts a purchase into the menu: the old balances are shown first, then stars, gems and the skin
 * set off one after another and may overlap in flight. RewardsSequence starts the flights and
 * waits for them together. CurrencyFlight splits an amount over several coins, and FlyCoin shows
 * the balance that its coin brings. Settle hands the counters back to the wallet, whether the run
 * finished or was cut.
 */
#include "game/ui/menu/effects/RewardsEffect.h"

#include <cmath>

#include "game/ui/kit/Flyer.h"
#include "game/ui/kit/Scaling.h"
#include "platform/async/Waits.h"
#include "platform/base/Math.h"

namespace tendrio::game {

Task<> RewardsEffect::RewardsSequence(PurchaseRewards rewards, CancellationToken token) {
    constexpr float EntranceSeconds = 0.55f, FlightGap = 0.2f;
    _menu->ShowBalance(Currency::Star, rewards.StarsBefore);
    if (_menu->_gemCurrencyEnabled) _menu->ShowBalance(Currency::Gem, rewards.GemsBefore);
    co_await DelayRealtime(EntranceSeconds, token);

    std::vector<Task<>> flights;
    if (rewards.Stars >= 1)
        flights.push_back(CurrencyFlight(Currency::Star, rewards.Stars, rewards.StarsBefore, rewards.StarsFrom, token));
    if (rewards.Gems >= 1 && _menu->_gemCurrencyEnabled) {
        co_await DelayRealtime(FlightGap, token);
        flights.push_back(CurrencyFlight(Currency::Gem, rewards.Gems, rewards.GemsBefore, rewards.GemsFrom, token));
    }
    if (rewards.Skin && _menu->_customizeBtn) {
        co_await DelayRealtime(FlightGap, token);
        flights.push_back(SkinFlight(rewards.Skin, rewards.SkinFrom, token));
    }
    co_await WhenAll(std::move(flights));
    // End acts on whatever run is current, not on this token, so a cancelled sequence that got
    // here could cut short the run that replaced it.
    if (!token.IsCancellationRequested()) End();
}

Task<> RewardsEffect::CurrencyFlight(Currency currency, std::int64_t amount, std::int64_t before,
                                     std::optional<Vector3> from, CancellationToken token) {
    constexpr float Stagger = 0.06f;
    // The amount must be at least 1, which RewardsSequence checks. No coin stands for less than
    // one unit, so 3 stars send at most 3 coins.
    const auto count = std::min<std::int64_t>(Clamp(_menu->tuning.rewardFlyCount, 1, MostFlyers), amount);
    std::vector<Task<>> coins;
    for (int flown = 1; flown <= count; ++flown) {
        // Each step is worked out from the whole amount, so rounding errors don't add up and the
        // last coin lands on the exact total. 10 stars in 3 coins on top of 100 show 103, 107 and
        // 110.
        const double gained = static_cast<double>(amount) * flown / static_cast<double>(count);
        coins.push_back(FlyCoin(currency, before + std::llrint(gained), from, token));
        co_await DelayRealtime(Stagger, token);
    }
    co_await WhenAll(std::move(coins));
}

Task<> RewardsEffect::FlyCoin(Currency currency, std::int64_t balanceOnLanding, std::optional<Vector3> from,
                              CancellationToken token) {
    constexpr float LandScale = 0.85f, PunchPeak = 1.14f;
    const MenuView::Counter counter = _menu->CounterOf(currency);
    co_await FlyReward(MakeFlyer(Rt(), *counter.icon), from, counter.icon->Rt(), LandScale, token);
    _menu->ShowBalance(currency, balanceOnLanding);
    Punch(counter.container, PunchPeak, token);
    _menu->OnRewardLanded.Raise(currency);
}

Task<> RewardsEffect::SkinFlight(std::shared_ptr<Sprite> skin, std::optional<Vector3> from, CancellationToken token) {
    constexpr float LandScale = 0.45f, PunchPeak = 1.28f;
    const Handle<RectTransform> button = _menu->_customizeBtn->Rt();
    Image& flyer = MakeFlyer(Rt(), "RewardSkin", Vector2::Splat(_menu->tuning.skinFlySize), std::move(skin));
    co_await FlyReward(flyer, from, *button, LandScale, token);
    Punch(button, PunchPeak, token);
    _menu->OnSkinRewardLanded.Raise();
}

Task<> RewardsEffect::FlyReward(Image& flyer, std::optional<Vector3> from, const RectTransform& target, float landScale,
                                const CancellationToken& token) {
    const FlightPlan plan{.hopMin = {-70, -40},
                          .hopMax = {70, 60},
                          .popSeconds = 0.14f,
                          .hopSeconds = 0.16f,
                          .glideSeconds = _menu->tuning.rewardFlyDuration,
                          .landScale = landScale};
    const Vector2 start = from ? Rt().InverseTransformPoint(*from).XY() : Vector2{};
    return Fly(flyer.Rt(), start, LocalPointIn(Rt(), target), plan, token);
}

// Coins set off 0.06 s apart, so one can land while its counter still moves from the last. A
// source for each target keeps two punches from writing the same scale.
Task<> RewardsEffect::Punch(Handle<RectTransform> target, float peak, CancellationToken token) {
    return Scaling::Punch(target, peak, 0.07f, 0.22f, _punches[target.Get()].Restart(token));
}

// End has cancelled the run and cleared its playing mark before this. A cut punch may leave a
// target off its size, and a cut count may leave a counter short of the real balance.
void RewardsEffect::Settle() {
    _punches.clear();
    _menu->_widgets.stars.container->SetLocalScale(1);
    _menu->_widgets.gems.container->SetLocalScale(1);
    if (_menu->_customizeBtn) _menu->_customizeBtn->Rt().SetLocalScale(1);
    _menu->RefreshWallet();
}

} // namespace tendrio::game
