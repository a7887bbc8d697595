#include "server/documents/InventoryLedgers.h"

#include <limits>

#include "protocol/Path.h"

namespace tendrio::server {
namespace {

using protocol::Value;

constexpr char Collection[] = "global", Document[] = "global_inventory";
constexpr std::pair<const char*, const char*> Currencies[] = {{"Stars", "star"}, {"Gems", "gem"}};

bool IsInventory(const std::string& path) {
    const protocol::Segments segments = protocol::SplitPath(path);
    return segments.size() == 4 && segments[0] == "users" && segments[2] == Collection && segments[3] == Document;
}

std::int64_t AmountOf(const Value& value) {
    return std::max<std::int64_t>(value.AsInteger().value_or(0), 0);
}

/// What an entry recorded below nothing was spent from the balance; else nothing.
std::int64_t SpentOf(const Value& value) {
    return std::max<std::int64_t>(-value.AsInteger().value_or(0), 0);
}

/// A change never takes a balance below nothing.
std::int64_t Plus(std::int64_t balance, std::int64_t change) {
    std::int64_t sum;
    if (__builtin_add_overflow(balance, change, &sum)) return std::numeric_limits<std::int64_t>::max();
    return change < 0 ? std::max<std::int64_t>(sum, 0) : sum;
}

void AddToBalance(Value& inventory, const char* item, std::int64_t gain) {
    Value& balances = inventory.Field("Collection");
    if (!balances.AsList()) balances = protocol::List{};
    for (Value& balance : *balances.AsList()) {
        if (balance["ItemID"] != item) continue;
        Value& held = balance.Field("Value");
        held = Plus(held.AsInteger().value_or(0), gain);
        return;
    }
    if (gain > 0) balances.AsList()->push_back(protocol::Map{{"ItemID", item}, {"Value", gain}});
}

} // namespace

void KeepLedgerGains(const std::string& path, Commit& commit) {
    if (!IsInventory(path)) return;
    const Commit::Draft& draft = commit.DraftOf(path);
    if (!draft.before.AsMap() || !draft.after.AsMap() || !draft.after["Ledgers"].AsMap()) return;
    const Value before = draft.before;
    Value& after = commit.After(path);
    for (const auto& [entry, taken] : before["Ledgers"].Fields()) {
        const Value seen = after["Ledgers"][entry];
        Value kept = seen.AsMap() ? seen : Value(protocol::Map{});
        bool lacked = false;
        for (const auto& [currency, item] : Currencies) {
            const std::int64_t stored = AmountOf(taken[currency]), written = AmountOf(seen[currency]);
            // A spend that a device made from the balance without the account is kept below nothing: a view that
            // never saw it has it back from the balance.
            const std::int64_t storedSpent = SpentOf(taken[currency]), writtenSpent = SpentOf(seen[currency]);
            if (storedSpent > writtenSpent) {
                kept.Field(currency) = -storedSpent;
                AddToBalance(after, item, -(storedSpent - writtenSpent));
                lacked = true;
                continue;
            }
            if (writtenSpent > 0) continue;
            kept.Field(currency) = std::max(stored, written);
            if (stored <= written) continue;
            AddToBalance(after, item, stored - written);
            lacked = true;
        }
        if (lacked) after.Field("Ledgers").Field(entry) = std::move(kept);
    }
}

} // namespace tendrio::server
