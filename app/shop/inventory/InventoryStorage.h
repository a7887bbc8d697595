#pragma once

#include <map>

#include "app/data/saves/SceneSaveCoordinator.h"
#include "app/shop/inventory/InventoryService.h"

namespace tendrio::app {

class ItemsService;

struct InventoryStorageSaveData {
    struct BalanceEntry {
        std::string ItemID;
        std::int64_t Value = 0;

        static void MapFields(auto& self, auto field) {
            field("ItemID", self.ItemID);
            field("Value", self.Value);
        }
    };

    /// What the balances have taken in from a device's ledger (`game::AccountLedger`), by its ID, and of other items
    /// by an entry of the launch that granted them (`BaseInventoryStorage::TakeGranted`), by the item's ID. An entry
    /// saved before there were items holds none.
    struct LedgerEntry {
        std::int64_t Stars = 0;
        std::int64_t Gems = 0;
        std::map<std::string, std::int64_t> Items;

        static void MapFields(auto& self, auto field) {
            field("Stars", self.Stars);
            field("Gems", self.Gems);
            field("Items", self.Items);
        }
    };

    std::vector<BalanceEntry> Collection;
    std::map<std::string, LedgerEntry> Ledgers;
    /// The stamp (`protocol::StampOfLedgerEntry`) up to which the balances forgot what they took: an entry stamped at
    /// or before it was taken, or is too old to give any more. None while nothing was forgotten.
    std::optional<std::int64_t> ForgottenUpTo;
    /// Kept by the server, which replaces what a save holds of them: an entry that the balances forgot and that is
    /// stamped after `LedgersKnownSince` and at or before `LedgersKnownUpTo` has a record of what they took of it for
    /// the account's lifetime, under users/{u}/ledgerTaken/{ID}; one without was never taken. None where the server
    /// keeps no such records. A save carries them as they were read, so that a document that a pending save lays over
    /// offline still tells; a server that kept no records and forgot more meanwhile leaves its `ForgottenUpTo` past
    /// `LedgersKnownUpTo`, and the stamps in between are not known.
    std::optional<std::int64_t> LedgersKnownSince, LedgersKnownUpTo;

    static void MapFields(auto& self, auto field) {
        field("Collection", self.Collection);
        field("Ledgers", self.Ledgers);
        field("ForgottenUpTo", self.ForgottenUpTo);
        field("LedgersKnownSince", self.LedgersKnownSince);
        field("LedgersKnownUpTo", self.LedgersKnownUpTo);
    }
};

/// Balances that are saved as one document. Everybody else reaches them through the InventoryService.
class BaseInventoryStorage : public Component, public IInjectDependency, public ISaveLoad<InventoryStorageSaveData> {
public:
    /// What its builder puts here are the starting balances. Each stands until a saved one replaces it.
    KeyValueList<const ItemDefinition*, std::int64_t> Collection;
    /// Saved balances have been taken over.
    SignalEvent<> OnLoad;

    std::int64_t GetBalance(const ItemDefinition& item) const;
    void Set(const ItemDefinition& item, std::int64_t to);

    /// What the balances have taken in from that ledger; it goes out with the next save of the balances.
    const InventoryStorageSaveData::LedgerEntry& Ledger(const std::string& id) const;
    void SetLedger(const std::string& id, InventoryStorageSaveData::LedgerEntry entry) { SetLedgers({{id, entry}}); }
    /// Beyond the newest `protocol::LedgerEntriesKept`, the balances forget what they took from the oldest tenth. Those
    /// of these entries that they forget at once go out with every save until the document is loaded again, so that
    /// the server records them taken.
    void SetLedgers(const std::map<std::string, InventoryStorageSaveData::LedgerEntry>& entries);
    /// What the saved document that the balances were loaded from shows taken in from that ledger.
    const InventoryStorageSaveData::LedgerEntry& SavedLedger(const std::string& id) const;
    /// The entry was forgotten: by the balances as they are, or by the saved document that they were loaded from.
    bool Forgot(const std::string& id) const;
    bool SavedForgot(const std::string& id) const;
    std::optional<std::int64_t> ForgottenUpTo() const { return _forgottenUpTo; }
    /// The stamps for which the server keeps a record of every entry that the saved document forgot, (since, up to];
    /// none where it keeps no records.
    struct KnownRecords {
        std::int64_t since = -1, upTo = -1;
        bool Covers(std::int64_t stamp) const { return stamp > since && stamp <= upTo; }
    };
    std::optional<KnownRecords> LedgersKnown() const { return _ledgersKnown; }
    /// Entries that the balances forgot, with what they took of each, go out with every later save under their own
    /// IDs, so that the server records them; in place of those set before.
    void RecordForgotten(std::map<std::string, InventoryStorageSaveData::LedgerEntry> entries);
    /// Records that the balances took in `count` of the item, granted by this launch, under an entry of its own, so
    /// that a save from a view that never saw the grant has it back (the server's completion). Called before the item
    /// is added, so that the record goes out with the same save.
    void TakeGranted(const ItemDefinition& item, std::int64_t count);

    InventoryStorageSaveData GetSaveData() const override;
    void ApplySaveData(InventoryStorageSaveData data) override;
    /// An override calls this first.
    void InjectDependencies() override;

protected:
    Handle<InventoryService> _inventory;

private:
    Handle<ItemsService> _items;
    std::map<std::string, InventoryStorageSaveData::LedgerEntry> _ledgers, _savedLedgers;
    std::optional<std::int64_t> _forgottenUpTo, _savedForgottenUpTo;
    std::optional<KnownRecords> _ledgersKnown;
    std::optional<std::int64_t> _ledgersKnownSince, _ledgersKnownUpTo;
    std::map<std::string, InventoryStorageSaveData::LedgerEntry> _forgottenRecorded;
    /// Entries that the balances forgot as they were set, before any save held them; until the document is loaded
    /// again.
    std::map<std::string, InventoryStorageSaveData::LedgerEntry> _forgottenUnsaved;
    /// This launch's entry for the items it granted; made with the first grant.
    std::string _grantingEntry;
};

/// Lasts as long as the app, and is saved as the player's global document "global_inventory".
class GlobalInventoryStorage : public BaseInventoryStorage {
public:
    void PrepareUserState();
    /// The saved document has been taken over, and changes are saved from now on.
    bool UserStateReady() const { return _saveHandler.has_value(); }
    void ClearUserState() { _saveHandler.reset(); }

    void InjectDependencies() override;

private:
    std::optional<SaveHandler> _saveHandler;
};

/// Belongs to a level's scene, and is saved with it.
class LocalInventoryStorage : public BaseInventoryStorage, public SceneSaveCoordinator::ISource {
public:
    std::string SaveID() const override { return "local_inventory"; }

    void InjectDependencies() override;

private:
    void OnDestroy() override;
};

} // namespace tendrio::app
