#pragma once

#include <cstdint>
#include <map>

#include "game/ui/menu/effects/MenuEffect.h"

namespace tendrio::game {

/// Bought stars and gems fly into their counters, which step up as they land, and a skin into the customize button.
class RewardsEffect final : public MenuEffect {
public:
    using MenuEffect::MenuEffect;

    void Play(const PurchaseRewards& rewards) { RewardsSequence(rewards, Begin()); }

private:
    void Settle() override;

    Task<> RewardsSequence(PurchaseRewards rewards, CancellationToken token);
    Task<> CurrencyFlight(Currency currency, std::int64_t amount, std::int64_t before, std::optional<Vector3> from,
                          CancellationToken token);
    Task<> FlyCoin(Currency currency, std::int64_t balanceOnLanding, std::optional<Vector3> from,
                   CancellationToken token);
    Task<> SkinFlight(std::shared_ptr<Sprite> skin, std::optional<Vector3> from, CancellationToken token);
    Task<> FlyReward(Image& flyer, std::optional<Vector3> from, const RectTransform& target, float landScale,
                     const CancellationToken& token);
    Task<> Punch(Handle<RectTransform> target, float peak, CancellationToken token);

    /// By target; a new punch takes over from the last.
    std::map<const RectTransform*, CancellationSource> _punches;
};

} // namespace tendrio::game
