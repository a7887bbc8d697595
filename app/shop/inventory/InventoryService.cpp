/*
 * Answers what the player holds of an item and changes it, with the balances kept in one of two
 * storages, global or local. A lookup of the item's definition, or else a fallback, picks the
 * storage for every read and write. Gains and removals both end in `Set`, which applies the item's
 * limit, writes, and then raises `OnChange`; the event for the gain or removal follows. Storages
 * are handed in from outside, and the global one has to be there before the user state is prepared
 * or cleared.
 */
#include "app/shop/inventory/InventoryService.h"

#include <algorithm>

#include "app/shop/inventory/InventoryStorage.h"
#include "framework/injection/DependencyLocator.h"
#include "platform/base/Format.h"

namespace tendrio::app {
namespace {

struct Magnitude {
    int digits;
    const char* abbreviation;
};

// Largest first, since `Format` stops at the first one that fits.
constexpr Magnitude Magnitudes[] = {{18, "E"}, {15, "P"}, {12, "T"}, {9, "B"}, {6, "M"}, {3, "K"}};

std::string_view IdOf(const ItemDefinition* item) {
    return item ? std::string_view(item->ID) : "";
}

/// One bundle for each item, in the order of first mention.
std::vector<ItemBundle> SumByItem(std::span<const ItemBundle> bundles) {
    std::vector<ItemBundle> sums;
    for (const ItemBundle& bundle : bundles) {
        const auto sum = std::ranges::find(sums, bundle.Item, &ItemBundle::Item);
        if (sum == sums.end()) {
            sums.push_back(bundle);
        } else {
            // Saturates, so that huge costs stay unaffordable instead of wrapping round to a small
            // or negative sum.
            sum->Count = SaturatingAdd(sum->Count, bundle.Count);
        }
    }
    return sums;
}

} // namespace

std::string InventoryService::ChangeReport::ToString() const {
    return fmt::format(
        "ChangeReport {{ Item = {}, Change = {} -> {}, Value = {}, Modification = {}, IsGain = {}, IsLoss = {} }}",
        IdOf(Item), Change.From, Change.To, Value(), Modification(), IsGain(), IsLoss());
}

std::string InventoryService::RemoveFailReport::ToString() const {
    return fmt::format("RemoveFailReport {{ Item = {}, Required = {}, Balance = {} }}", IdOf(Item), Required, Balance);
}

void InventoryService::BindDependencies() {
    DependencyLocator::BindBehaviour(this);
}

void InventoryService::SetGlobalStorage(GlobalInventoryStorage* storage) {
    // Runs before the assignment, while the handle still gives the storage being replaced.
    ForwardLoads(_globalStorage.Get(), storage);
    _globalStorage = storage;
}

void InventoryService::SetLocalStorage(LocalInventoryStorage* storage) {
    ForwardLoads(_localStorage.Get(), storage);
    _localStorage = storage;
}

void InventoryService::ForwardLoads(BaseInventoryStorage* previous, BaseInventoryStorage* next) {
    // Unhooked first, so that a replaced storage no longer raises the event and one set twice is
    // not forwarded twice. Null for `next` just detaches.
    if (previous) OnStorageLoad.UnHook(previous->OnLoad);
    if (next) OnStorageLoad.Hook(next->OnLoad);
}

void InventoryService::PrepareUserState() {
    _globalStorage->PrepareUserState();
    // Raised after the storage is prepared, because listeners such as the wallet bridge settle
    // against its balances at once.
    OnUserStateReady.Invoke();
}

void InventoryService::ClearUserState() {
    _globalStorage->ClearUserState();
}

BaseInventoryStorage& InventoryService::GetStorage(const ItemDefinition& item) const {
    const StorageType* chosen = StorageSplit.Definitions.TryGetValue(&item);
    if ((chosen ? *chosen : StorageSplit.Fallback) == StorageType::Global) return *_globalStorage;
    if (!_localStorage) throw std::logic_error("No Local Inventory Assigned, Please Ensure One is Added to Your Level");
    return *_localStorage;
}

// Picks as `GetStorage` does, but answers false without a global storage and never needs the local
// one.
bool InventoryService::StoresGlobally(const ItemDefinition& item) const {
    const StorageType* chosen = StorageSplit.Definitions.TryGetValue(&item);
    return _globalStorage && (chosen ? *chosen : StorageSplit.Fallback) == StorageType::Global;
}

std::int64_t InventoryService::Count(const ItemDefinition& item) const {
    return GetStorage(item).GetBalance(item);
}

bool InventoryService::Has(std::span<const ItemBundle> bundles) const {
    // Summed first: with 5 held, costs of 3 and 4 of one item would each pass alone, but their sum
    // of 7 does not.
    return std::ranges::all_of(SumByItem(bundles), [&](const ItemBundle& sum) { return Has(sum); });
}

void InventoryService::Set(const ItemDefinition& item, std::int64_t to) {
    const ChangeData<std::int64_t> change{Count(item), std::min(to, GetLimit(item))};
    GetStorage(item).Set(item, change.To);
    OnChange.Invoke({&item, change});
}

void InventoryService::Add(const ItemDefinition& item, std::int64_t amount) {
    const std::int64_t from = Count(item), to = SaturatingAdd(from, amount);
    Set(item, to);
    OnAdd.Invoke({&item, {from, to}});
}

void InventoryService::Add(std::span<const ItemBundle> bundles) {
    for (const ItemBundle& bundle : bundles) Add(bundle);
}

// A shortfall raises `OnRemoveFailed`, so a mere question belongs to `Has`.
bool InventoryService::Covers(const ItemBundle& cost) {
    if (Has(cost)) return true;
    OnRemoveFailed.Invoke({.Item = cost.Item, .Required = cost.Count, .Balance = Count(*cost.Item)});
    return false;
}

bool InventoryService::TryRemove(const ItemDefinition& item, std::int64_t amount) {
    if (!Covers({item, amount})) return false;
    const std::int64_t from = Count(item), to = SaturatingSubtract(from, amount);
    Set(item, to);
    OnRemoveSuccess.Invoke({&item, {from, to}});
    return true;
}

bool InventoryService::TryRemove(std::span<const ItemBundle> bundles) {
    const std::vector<ItemBundle> costs = SumByItem(bundles);
    // Every cost is checked before any is removed, so a shortfall takes nothing. The check stops
    // at the first one, which alone is reported.
    if (!std::ranges::all_of(costs, [&](const ItemBundle& cost) { return Covers(cost); })) return false;
    for (const ItemBundle& cost : costs) TryRemove(cost);
    return true;
}

std::int64_t InventoryService::GetLimit(const ItemDefinition& item) const {
    const std::int64_t* limit = Limits.TryGetValue(&item);
    return limit ? *limit : MaxAmount;
}

void InventoryService::SetLimit(const ItemDefinition& item, std::int64_t value) {
    // Never below the present balance: with 50 held, a limit of 30 becomes 50.
    Limits.Set(&item, std::max(value, Count(item)));
}

// 1500 is below a million but not a thousand, so it is divided by 1000 and gets a "K"; 999 and
// negative values fit no magnitude and are written in full.
std::string InventoryService::NumberFormatter::Format(std::int64_t value) {
    for (const auto& [digits, abbreviation] : Magnitudes) {
        const std::int64_t min = Pow(10, digits);
        if (value >= min)
            return FormatValue(static_cast<double>(value) / static_cast<double>(min), "0.#") + abbreviation;
    }
    return std::to_string(value);
}

} // namespace tendrio::app
