#pragma once

#include <optional>
#include <string_view>

#include "game/core/config/OfferConfig.h"
#include "platform/base/Handle.h"

namespace tendrio::game {

class GameContext;
class IRunFlow;

/// Three boosts for the present run, each for stars or all for a rewarded ad. It comes at the run's start, as a card
/// that stops the run or as a timed button on the HUD. A card that came by itself and was closed with nothing taken
/// comes back once, as the button, at a random score.
class SpecialOffer : public Tracked {
public:
    static constexpr std::string_view AbName = "specialoffer_mode";

    SpecialOffer(GameContext& game, IRunFlow& flow);

    void BeginRun();
    /// Once the run is ready to begin.
    void OfferAtStart();
    /// Every frame of play.
    void CheckInRunSpecialOffer();
    /// No more of it in this run.
    void Spend();

    bool IsOpen() const { return _run.cardOpen; }
    /// As the card's own button does. It waits for an ad that is playing.
    void Close();

    /// True, once, when a revive was bought and can undo the run's end.
    bool TakeStoredRevive();
    /// For an energy boost that was bought while the hero still hung.
    void StartPendingEnergyBoost();

private:
    struct Progress {
        bool reviveClaimed = false;
        bool shieldClaimed = false;
        bool energyClaimed = false;
        bool freeReviveStored = false;
        bool pendingEnergyBoost = false;
        bool cardOpen = false;
        bool adPlaying = false;
        bool spent = false;
        std::optional<float> secondChanceScore;
    };
    struct Boost;

    SpecialOfferVariant ActiveVariant() const;
    void ShowSpecialOfferPopup();
    void OnButtonTapped();

    void Buy(const Boost& boost);
    void OnWatchAd();
    void OnAdFinished(bool earned);
    void Grant(const Boost& boost);
    void ReportPurchase(std::string_view purchaseType, const Boost& boost);

    static const Boost Boosts[3];

    GameContext& _game;
    IRunFlow& _flow;
    Progress _run;
};

} // namespace tendrio::game
