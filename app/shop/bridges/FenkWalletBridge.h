#pragma once

#include "game/core/services/IWalletService.h"

namespace tendrio::app {

class InventoryService;
class ItemDefinition;

/// The game's wallet, kept in the inventory as the items "star" and "gem". One bridge serves every game scene. It is
/// there before the app's services and finds them when they come; until then it holds nothing and takes nothing.
///
/// What it adds is first written to the device's `game::AccountLedger`, and only once that is on the disk is it added
/// to the balances, whose document records it as taken in; while the device's preferences cannot be written at all, it
/// goes to the balances straight, and the ledger is left as it is. Once the player's document is loaded, the bridge
/// settles the ledger: it adds what the document lacks, which a kill before the save left the device lost, and moves
/// over from the device's wallet what was held there while the game played without the account. The document records
/// what it took by ledger and by held entry, so no copy of the device's preferences, older or newer, is paid twice.
class FenkWalletBridge final : public game::IWalletService, public Tracked {
public:
    /// Only for a start that goes through the backend: without that, the inventory is never loaded or saved, and the
    /// game does better with the device's own wallet.
    static void Install();

    std::int64_t Get(game::Currency currency) const override;
    void Add(game::Currency currency, std::int64_t amount) override;
    bool CanAfford(game::Currency currency, std::int64_t amount) const override;
    bool TrySpend(game::Currency currency, std::int64_t amount) override;
    bool IsReady() const override { return Resolve(game::Currency::Star) && Resolve(game::Currency::Gem); }
    void Settle() override;

private:
    /// The currency's item, once the inventory can serve it; else null.
    const ItemDefinition* Resolve(game::Currency currency) const;
    void FindInventory() const;
    /// At the start, what it gives is told in the log: there, it was lost on the way or held.
    void SettleOwed(bool atStart) const;

    mutable Handle<InventoryService> _inventory;
};

} // namespace tendrio::app
