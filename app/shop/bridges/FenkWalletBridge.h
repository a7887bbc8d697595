#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>

#include "app/shop/items/ItemBundle.h"
#include "game/core/services/IWalletService.h"
#include "platform/async/Task.h"
#include "platform/cloud/Snapshot.h"

namespace tendrio::app {

class InventoryService;
class ItemDefinition;

/// Gives the player what a reward or a product brings, so that another device's save from an older view keeps it:
/// stars and gems through the game's wallet, which gives them to the account once by the device's ledger (where no
/// wallet is installed, to the inventory straight); other items to the inventory, whose document records them taken
/// under an entry of this launch once the player's document is loaded.
void GiveThroughTheWallet(InventoryService& inventory, std::span<const ItemBundle> bundles);

/// The game's wallet, kept in the inventory as the items "star" and "gem". One bridge serves every game scene. It is
/// there before the app's services and finds them when they come; until then it holds nothing and takes nothing.
///
/// Once the player's document is loaded, what it adds is first owed in the device's `game::AccountLedger`, under an
/// entry of this launch, and then added to the balances, whose document records what it took by entry. Each settling
/// gives the account what the ledger's entries hold beyond that record: what a kill before the balances' save left
/// lacking, and what was held in the device's wallet while the game played without the account. An entry, and what it
/// held in the device's wallet, is forgotten once the document that the balances were loaded from shows it taken, or
/// shows entries forgotten up to its stamp (the balances keep what they took from the newest entries alone) and it was
/// sent to them; what such an entry holds beyond what was sent goes to the account under a new entry, stamped after
/// what it forgot. What was spent without the account from its last seen balances is taken from them once, in the
/// same way.
///
/// Where the server keeps what the account took of each entry that it forgot, for the account's lifetime, a forgotten
/// entry whose `sent` does not show it taken in full is weighed against that record, which the bridge looks up, page
/// by page, once for each load of the document; the settling leaves such entries as they are until the answer is
/// there, and settles again then. A look-up that fails is made again at a later settling, and never counts as no
/// record. A forgotten entry whose rest goes to a new entry is saved in the document under its own ID with all that it
/// holds, so that the server records it taken, and stays on the device until its record shows that.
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

    /// Where the look-up of those records goes: the server, unless a test answers in its place.
    using RecordsQuery = std::function<Task<cloud::QuerySnapshot>(cloud::Query)>;
    static void LookUpRecordsWith(RecordsQuery query);

    /// What the account took of entries that it forgot, by ID, as far as they were looked up.
    struct Records {
        std::string user;
        std::map<std::string, std::array<std::int64_t, 2>, std::less<>> taken;
        std::int64_t lastSeq = 0;
        /// Looked up since the document was last loaded.
        bool current = false;
        bool asking = false;
    };

private:
    /// The currency's item, once the inventory can serve it; else null.
    const ItemDefinition* Resolve(game::Currency currency) const;
    void FindInventory() const;
    /// At the start, what it gives is told in the log: there, it was lost on the way or held.
    void SettleOwed(bool atStart) const;
    /// Whether records are to be looked up for it.
    bool SettleOwedNow(bool atStart) const;
    /// Keeps on the device what the account's balances are, for a game that plays without it.
    void RememberSeen() const;
    /// Pages through the records made since the last look-up, then settles again.
    Task<> LookUpRecords(std::string user) const;

    mutable Records _records;

    mutable Handle<InventoryService> _inventory;
    /// This launch's entry in the ledger; made with the first gain.
    std::string _givingEntry;
};

} // namespace tendrio::app
