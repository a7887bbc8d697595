#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/driver/IRunFlow.h"
#include "platform/base/Handle.h"

namespace tendrio::game {

class GameContext;

/// Offers a fallen hero another life for a rewarded ad. An open offer is settled exactly once: granted, declined or
/// abandoned. Whatever comes after that, such as a late answer of the ad's, does nothing.
class ReviveOffer : public Tracked {
public:
    ReviveOffer(GameContext& game, IRunFlow& flow);

    void BeginRun() { _held.reset(); }
    bool IsOpen() const { return _held.has_value(); }
    /// False when there is nothing to offer; the caller then finishes the run.
    bool OfferRevive(std::string_view reason);
    /// For a player who leaves: the run is finished without its card.
    void AbandonReviveOffer() { Refuse(Closing::Silent); }
    void GrantFreeRevive();

private:
    /// What the run finishes with if the offer is not taken.
    struct HeldEnd {
        std::string reason;
        int score;
    };

    bool ReviveAvailable() const;
    void OnReviveTick(int remainingSeconds);
    void OnRevivePressed();
    void OnAdFinished(bool earned);
    void DeclineRevive(bool byPlayer);
    void Refuse(Closing closing);
    void Revive(std::string_view result);
    void Report(std::string_view result);

    GameContext& _game;
    IRunFlow& _flow;
    std::optional<HeldEnd> _held;
};

} // namespace tendrio::game
