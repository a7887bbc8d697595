#include "app/shop/inventory/InventoryStorage.h"

#include "app/data/saves/SaveService.h"
#include "app/shop/items/ItemsService.h"
#include "framework/injection/DependencyLocator.h"
#include "game/core/services/AccountLedger.h"
#include "platform/base/Math.h"
#include "platform/base/WallClock.h"
#include "protocol/LedgerEntries.h"

namespace tendrio::app {

static_assert(game::AccountLedger::LatestStamp == protocol::LatestLedgerStamp,
              "the device stamps no entry past what the account can read");

void BaseInventoryStorage::InjectDependencies() {
    _items = DependencyLocator::Resolve<ItemsService>();
    _inventory = DependencyLocator::Resolve<InventoryService>();
}

std::int64_t BaseInventoryStorage::GetBalance(const ItemDefinition& item) const {
    const std::int64_t* balance = Collection.TryGetValue(&item);
    return balance ? *balance : 0;
}

void BaseInventoryStorage::Set(const ItemDefinition& item, std::int64_t to) {
    Collection.Set(&item, to);
    OnSaveDirty.Invoke();
}

namespace {

const InventoryStorageSaveData::LedgerEntry& Find(
    const std::map<std::string, InventoryStorageSaveData::LedgerEntry>& ledgers, const std::string& id) {
    static const InventoryStorageSaveData::LedgerEntry None;
    const auto found = ledgers.find(id);
    return found == ledgers.end() ? None : found->second;
}

} // namespace

const InventoryStorageSaveData::LedgerEntry& BaseInventoryStorage::Ledger(const std::string& id) const {
    return Find(_ledgers, id);
}

const InventoryStorageSaveData::LedgerEntry& BaseInventoryStorage::SavedLedger(const std::string& id) const {
    return Find(_savedLedgers, id);
}

namespace {

/// Of the entries forgotten before any save held them, those that go out with the saves: with what is kept, well
/// within what a save's request may carry.
constexpr std::size_t MostForgottenUnsaved = 4 * protocol::LedgerEntriesKept;

bool Covers(const std::optional<std::int64_t>& forgottenUpTo, const std::string& id) {
    return forgottenUpTo && protocol::StampOfLedgerEntry(id) <= *forgottenUpTo;
}

/// A document's amounts are the player's word; the game's arithmetic takes them within the bounds of an amount.
std::int64_t Bounded(std::int64_t amount) {
    return std::clamp(amount, -game::AccountLedger::MostOfAnAmount, game::AccountLedger::MostOfAnAmount);
}

} // namespace

bool BaseInventoryStorage::Forgot(const std::string& id) const {
    return Covers(_forgottenUpTo, id);
}

bool BaseInventoryStorage::SavedForgot(const std::string& id) const {
    return Covers(_savedForgottenUpTo, id);
}

void BaseInventoryStorage::SetLedgers(const std::map<std::string, InventoryStorageSaveData::LedgerEntry>& entries) {
    for (const auto& [id, entry] : entries) {
        if (!Forgot(id)) _ledgers[id] = entry;
    }
    if (_ledgers.size() <= protocol::LedgerEntriesKept) return;
    std::vector<std::int64_t> stamps;
    stamps.reserve(_ledgers.size());
    for (const auto& [id, entry] : _ledgers) stamps.push_back(protocol::StampOfLedgerEntry(id));
    const auto upTo = protocol::LedgerEntriesForgottenUpTo(std::move(stamps));
    if (!upTo) return;
    _forgottenUpTo = std::max(_forgottenUpTo.value_or(*upTo), *upTo);
    std::erase_if(_ledgers, [&](const auto& entry) {
        if (!Forgot(entry.first)) return false;
        // Forgotten before any save held it, as when one settling takes thousands of entries: it goes out with the
        // saves still, so that the server records it taken, as far as a save's request can carry them.
        if (entries.contains(entry.first) && _forgottenUnsaved.size() < MostForgottenUnsaved)
            _forgottenUnsaved.insert(entry);
        return true;
    });
}

void BaseInventoryStorage::TakeGranted(const ItemDefinition& item, std::int64_t count) {
    if (count <= 0) return;
    // Stamped after what the balances forgot, as the wallet's entries are; one forgotten meanwhile takes no more.
    if (_grantingEntry.empty() || Forgot(_grantingEntry))
        _grantingEntry = game::AccountLedger::NewEntryId(_forgottenUpTo.value_or(0));
    InventoryStorageSaveData::LedgerEntry entry = Ledger(_grantingEntry);
    std::int64_t& taken = entry.Items[item.ID];
    taken = std::min(SaturatingAdd(taken, count), game::AccountLedger::MostOfAnAmount);
    SetLedger(_grantingEntry, std::move(entry));
}

void BaseInventoryStorage::RecordForgotten(std::map<std::string, InventoryStorageSaveData::LedgerEntry> entries) {
    _forgottenRecorded = std::move(entries);
}

InventoryStorageSaveData BaseInventoryStorage::GetSaveData() const {
    InventoryStorageSaveData data;
    for (const auto& [item, balance] : Collection) data.Collection.push_back({item->ID, balance});
    data.Ledgers = _ledgers;
    for (const auto& entries : {&_forgottenRecorded, &_forgottenUnsaved}) {
        for (const auto& [id, entry] : *entries) {
            if (Forgot(id)) data.Ledgers.emplace(id, entry);
        }
    }
    data.ForgottenUpTo = _forgottenUpTo;
    // As they were read: the server replaces them, and where it keeps no records, what it forgot since lies past them.
    data.LedgersKnownSince = _ledgersKnownSince;
    data.LedgersKnownUpTo = _ledgersKnownUpTo;
    return data;
}

void BaseInventoryStorage::ApplySaveData(InventoryStorageSaveData data) {
    for (const auto& [id, balance] : data.Collection) {
        if (const ItemDefinition* item = _items->TryGet(id)) {
            Collection.Set(item, balance);
        } else {
            Log::Warning("No Item With ID {0} Found To Load Into Inventory Storage", id);
        }
    }
    _ledgers = std::move(data.Ledgers);
    // Past what a stamp names, no entry could be stamped after it, and every later one would be forgotten at once; the
    // server keeps the clock's time in its place.
    if (data.ForgottenUpTo >= protocol::LatestLedgerStamp)
        data.ForgottenUpTo = std::min(WallClock::UnixSeconds(), protocol::LatestLedgerStamp - 1);
    _forgottenUpTo = _savedForgottenUpTo = data.ForgottenUpTo;
    _ledgersKnown.reset();
    _ledgersKnownSince = data.LedgersKnownSince;
    _ledgersKnownUpTo = data.LedgersKnownUpTo;
    if (data.LedgersKnownSince && data.LedgersKnownUpTo)
        _ledgersKnown = KnownRecords{.since = *data.LedgersKnownSince, .upTo = *data.LedgersKnownUpTo};
    // The saved document shows what went out with the saves before it.
    _forgottenUnsaved.clear();
    // A view that had not seen them forgotten may have saved them again.
    std::erase_if(_ledgers, [&](const auto& entry) { return Forgot(entry.first); });
    for (auto& [id, entry] : _ledgers) {
        entry.Stars = Bounded(entry.Stars);
        entry.Gems = Bounded(entry.Gems);
        for (auto& [item, count] : entry.Items) count = Bounded(count);
    }
    _savedLedgers = _ledgers;
    OnLoad.Invoke();
}

void GlobalInventoryStorage::InjectDependencies() {
    BaseInventoryStorage::InjectDependencies();
    _inventory->SetGlobalStorage(this);
}

void GlobalInventoryStorage::PrepareUserState() {
    _saveHandler = DependencyLocator::Resolve<SaveService>().CreateGlobalHandler(*this, "global_inventory");
}

void LocalInventoryStorage::InjectDependencies() {
    BaseInventoryStorage::InjectDependencies();
    _inventory->SetLocalStorage(this);
}

void LocalInventoryStorage::OnDestroy() {
    if (_inventory) _inventory->ClearLocalStorage();
}

} // namespace tendrio::app
