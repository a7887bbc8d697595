/*
 * Plays the unlocking of versus: the button is pressed down, gems fly into it, the lock bursts,
 * and the button springs back. UnlockSequence runs these steps in order, while the gems of FlyGems
 * overlap and each lowers the shown balance as it lands. RemoveLock serves both the burst and
 * Settle, so a finished run and a cut one end with the same unlocked button.
 */
#include "game/ui/menu/effects/VersusUnlockEffect.h"

#include "game/ui/kit/Flyer.h"
#include "kit/tween/UITween.h"
#include "platform/async/Waits.h"
#include "platform/base/Math.h"
#include "platform/ui/CanvasGroup.h"

namespace tendrio::game {
namespace {

using enum EaseType;

constexpr Vector3 Pressed = Vector3::Splat(0.93f);

CanvasGroup& GroupOf(const RectTransform& plate) {
    return plate.Owner().GetOrAddComponent<CanvasGroup>();
}

} // namespace

Task<> VersusUnlockEffect::UnlockSequence(std::int64_t gemsBefore, int cost, CancellationToken token) {
    co_await UITween::DOScale(VersusButton(), Pressed, 0.09f, EaseOutQuad, token);
    co_await FlyGems(gemsBefore, cost, token);
    _menu->OnUnlockCelebrate.Raise();
    co_await BurstLock(token);
    co_await UITween::DOScale(VersusButton(), Vector3::Splat(1.16f), 0.16f, EaseOutBack, token);
    co_await UITween::DOScale(VersusButton(), Vector3::One(), 0.24f, EaseOutElastic, token);
    End();
}

Task<> VersusUnlockEffect::FlyGems(std::int64_t gemsBefore, int cost, CancellationToken token) {
    constexpr float HopAllowance = 0.12f;
    const int count = Clamp(_menu->tuning.gemFlyCount, 1, MostFlyers);
    for (int flown = 1; flown <= count; ++flown) {
        // Taken from the whole cost, so the last gem lands on exactly gemsBefore - cost. A cost of
        // 100 in 7 gems, out of 250, shows 236, 221, 207 and so on down to 150. The product is
        // made in 64 bits, as it could overflow an int.
        const float spent = static_cast<float>(std::int64_t{cost} * flown) / static_cast<float>(count);
        FlyOneGem(gemsBefore - RoundToInt(spent), token);
        co_await Delay(_menu->tuning.gemFlyStagger, token);
    }
    co_await Delay(_menu->tuning.gemFlyDuration + HopAllowance, token);
}

Task<> VersusUnlockEffect::FlyOneGem(std::int64_t balanceOnLanding, CancellationToken token) {
    const FlightPlan plan{.hopMin = {-46, 10},
                          .hopMax = {46, 62},
                          .popSeconds = 0.12f,
                          .hopSeconds = 0.13f,
                          .glideSeconds = _menu->tuning.gemFlyDuration,
                          .landScale = 0.62f};
    RectTransform& gem = MakeFlyer(Rt(), *_menu->_widgets.gems.icon).Rt();
    const Vector2 start = LocalPointIn(Rt(), *_menu->_widgets.gemFlyFrom);
    co_await Fly(gem, start, LocalPointIn(Rt(), VersusButton()), plan, token);

    _menu->ShowBalance(Currency::Gem, balanceOnLanding);
    _menu->OnUnlockGemLanded.Raise();
    // A listener of the event may have ended the run, and Settle has then put the button at rest.
    // No new scaling may start on it.
    token.ThrowIfCancellationRequested();
    co_await UITween::DOScale(VersusButton(), Vector3::Splat(1.05f), 0.07f, EaseOutQuad, token);
    co_await UITween::DOScale(VersusButton(), Pressed, 0.07f, EaseOutQuad, token);
}

Task<> VersusUnlockEffect::BurstLock(CancellationToken token) {
    constexpr float Seconds = 0.22f;
    // The celebration event was raised just before this, and its listeners too may have ended the
    // run.
    token.ThrowIfCancellationRequested();
    RectTransform& plate = *_menu->_widgets.versusLockOverlay;
    UITween::DOScale(plate, Vector3::Splat(1.18f), Seconds, EaseOutQuad, token);
    co_await UITween::DOFade(GroupOf(plate), 0, Seconds, EaseOutQuad, token);
    RemoveLock();
}

// The burst leaves the plate enlarged and transparent. Its looks are restored so that it is whole
// if the lock is ever shown again. Calling this twice, as a finished run does, changes nothing
// more.
void VersusUnlockEffect::RemoveLock() {
    RectTransform& plate = *_menu->_widgets.versusLockOverlay;
    plate.SetLocalScale(1);
    GroupOf(plate).SetAlpha(1);
    _menu->SetVersusLock(true, 0);
}

// Even a run cut at its first press ends unlocked, so one may start only for an unlock that holds.
void VersusUnlockEffect::Settle() {
    RemoveLock();
    VersusButton().SetLocalScale(1);
    _menu->RefreshWallet();
}

RectTransform& VersusUnlockEffect::VersusButton() const {
    return _menu->_widgets.versusBtn->Rt();
}

} // namespace tendrio::game
