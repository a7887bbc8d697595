/*
 * Animates a payment as overlapping gem flights, each a task with its own delay and landing
 * balance; the caller gets a single wait, timed to outlast them.
 */
#include "game/ui/competition/GemSpend.h"

#include <algorithm>

#include "game/ui/kit/Flyer.h"
#include "game/ui/kit/UiKit.h"
#include "kit/tween/UITween.h"
#include "platform/async/Waits.h"
#include "platform/base/Math.h"

namespace tendrio::game {
namespace {

Task<> FlyGem(GemSpend spend, float delay, std::int64_t landingBalance, CancellationToken token) {
    constexpr float GemSize = 28 * UiKit::K, PopSeconds = 0.12f;
    const Handle<RectTransform> gem = MakeFlyer(*spend.card, "GemFlyer", Vector2::Splat(GemSize), spend.gem).Rt();
    const auto removal = RemoveOnExit(gem);
    gem->SetAnchoredPosition(LocalPointIn(*spend.card, *spend.counter)).SetLocalScale(0);
    const Vector2 end = LocalPointIn(*spend.card, *spend.button);
    if (delay > 0) co_await DelayRealtime(delay, token);

    // Not awaited, so the gem grows while it already flies.
    UITween::DOScale(gem, Vector3::One(), PopSeconds, EaseType::EaseOutBack, token);
    co_await UITween::DOAnchorPos(gem, end, spend.pace.flyDuration, EaseType::EaseInOutQuad, token);
    // Keeps a cancelled flight from reporting a landing.
    token.ThrowIfCancellationRequested();
    spend.onLanded(landingBalance);
}

} // namespace

std::int64_t GemSpend::After() const {
    return std::max<std::int64_t>(0, SaturatingAdd(before, -std::int64_t{cost}));
}

Task<> PlayGemSpend(GemSpend spend, CancellationToken token) {
    constexpr float Linger = 0.06f;
    const int count = std::max(1, spend.pace.flyCount);
    const std::int64_t spent = spend.before - spend.After();
    const auto startOf = [&](int gem) { return spend.pace.flyStagger * static_cast<float>(gem); };
    // Each balance is worked out from the whole sum, so rounding does not add up: 100 less 20 over
    // 7 gems gives 98, 95, 92, 89, 86, 83 and exactly 80.
    for (int gem = 0; gem < count; ++gem) FlyGem(spend, startOf(gem), spend.before - spent * (gem + 1) / count, token);
    // With the default pace, 0.45 + 0.34 + 0.06 = 0.85 seconds.
    return DelayRealtime(startOf(count - 1) + spend.pace.flyDuration + Linger, token);
}

} // namespace tendrio::game
