#include "server/documents/InventoryLedgers.h"

#include <algorithm>
#include <map>
#include <optional>

#include "platform/base/WallClock.h"
#include "protocol/LedgerEntries.h"
#include "protocol/Path.h"
#include "server/FieldRules.h"

namespace tendrio::server {
namespace {

using protocol::Value;

constexpr char Collection[] = "global", Document[] = "global_inventory";
constexpr char TakenCollection[] = "ledgerTaken";
constexpr char KnownSinceField[] = "LedgersKnownSince", KnownUpToField[] = "LedgersKnownUpTo";
constexpr std::pair<const char*, const char*> Currencies[] = {{"Stars", "star"}, {"Gems", "gem"}};
/// The largest amount that a document's number carries exactly; the game holds none larger.
constexpr std::int64_t MostOfAnAmount = std::int64_t{1} << 53;

bool IsInventory(const std::string& path) {
    const protocol::Segments segments = protocol::SplitPath(path);
    return segments.size() == 4 && segments[0] == "users" && segments[2] == Collection && segments[3] == Document;
}

bool IsAmount(const Value& value) {
    const auto amount = value.AsInteger();
    return amount && *amount >= -MostOfAnAmount && *amount <= MostOfAnAmount;
}

/// The balances and what they took are integers of a sane size, so that what is kept below can be worked out at all.
void RequireAmounts(const Value& inventory) {
    constexpr char Rule[] = "the balances of global_inventory and what they took are whole amounts of a sane size";
    for (const Value& balance : inventory["Collection"].Items()) Require(IsAmount(balance["Value"]), Rule);
    for (const auto& [entry, taken] : inventory["Ledgers"].Fields()) {
        for (const auto& [currency, item] : Currencies)
            Require(taken[currency].IsNull() || IsAmount(taken[currency]), Rule);
        Require(taken["Items"].IsNull() || taken["Items"].AsMap(), Rule);
        for (const auto& [item, count] : taken["Items"].Fields()) Require(IsAmount(count), Rule);
    }
    const Value& forgotten = inventory["ForgottenUpTo"];
    Require(forgotten.IsNull() || forgotten.AsInteger(), Rule);
}

/// What was stored before these rules may be anything; it counts within the bounds of an amount.
std::int64_t AmountOf(const Value& value) {
    return std::clamp<std::int64_t>(value.AsInteger().value_or(0), -MostOfAnAmount, MostOfAnAmount);
}

/// A change never takes a balance below nothing, nor above the most of an amount.
std::int64_t Plus(std::int64_t balance, std::int64_t change) {
    const std::int64_t sum = std::min(balance + change, MostOfAnAmount);
    return change < 0 ? std::max<std::int64_t>(sum, 0) : sum;
}

std::int64_t BalanceOf(const Value& inventory, const std::string& item) {
    for (const Value& balance : inventory["Collection"].Items()) {
        if (balance["ItemID"].AsText() == item) return AmountOf(balance["Value"]);
    }
    return 0;
}

void AddToBalance(Value& inventory, const char* item, std::int64_t gain) {
    Value& balances = inventory.Field("Collection");
    if (!balances.AsList()) balances = protocol::List{};
    for (Value& balance : *balances.AsList()) {
        if (balance["ItemID"] != item) continue;
        Value& held = balance.Field("Value");
        held = Plus(AmountOf(held), gain);
        return;
    }
    if (gain > 0) balances.AsList()->push_back(protocol::Map{{"ItemID", item}, {"Value", gain}});
}

bool IsForgotten(const std::string& entry, std::optional<std::int64_t> upTo) {
    return upTo && protocol::StampOfLedgerEntry(entry) <= *upTo;
}

/// What the saved entries hold of the item beyond the stored ones: what the saving view granted since.
std::int64_t GrantedSince(const Value& before, const Value& after, const std::string& item,
                          std::optional<std::int64_t> upTo) {
    std::int64_t granted = 0;
    for (const auto& [entry, taken] : after["Ledgers"].Fields()) {
        if (IsForgotten(entry, upTo)) continue;
        const std::int64_t more = AmountOf(taken["Items"][item]) - AmountOf(before["Ledgers"][entry]["Items"][item]);
        granted = std::min(granted + std::max<std::int64_t>(more, 0), MostOfAnAmount);
    }
    return granted;
}

/// What the save lacks of the items that entries granted, as far as the stored balance still holds them beyond what
/// the save has of its own: an item that was spent or removed since it was granted does not come back.
void GiveBackItems(const Value& before, Value& after, const std::map<std::string, std::int64_t>& lacking,
                   std::optional<std::int64_t> upTo) {
    for (const auto& [item, lacked] : lacking) {
        const std::int64_t own = BalanceOf(after, item) - GrantedSince(before, after, item, upTo);
        const std::int64_t held = std::max<std::int64_t>(BalanceOf(before, item) - own, 0);
        AddToBalance(after, item.c_str(), std::min(lacked, held));
    }
}

/// Past what a stamp names, no entry could be stamped after it, and every later one would be forgotten at once, for
/// good: the server's clock stands in its place. One ahead of the clock alone stays, since a device that forgot its
/// own entries up to it has them taken.
std::int64_t Bounded(std::int64_t upTo) {
    return upTo < protocol::LatestLedgerStamp ? upTo
                                              : std::min(WallClock::UnixSeconds(), protocol::LatestLedgerStamp - 1);
}

/// The later of what either view forgot up to.
std::optional<std::int64_t> ForgottenUpTo(const Value& before, const Value& after) {
    const auto stored = before["ForgottenUpTo"].AsInteger(), written = after["ForgottenUpTo"].AsInteger();
    if (!stored || !written)
        return stored ? Bounded(*stored) : written ? std::optional(Bounded(*written)) : std::nullopt;
    return Bounded(std::max(*stored, *written));
}

/// Forgets what they took up to that stamp, and up to a later one where they would keep more than is kept, as the
/// ledgers of a view that never saw another's gains have them back; the balances have every gain of those already.
/// Returns the stamp that it forgot up to, if any.
std::optional<std::int64_t> Forget(Value& after, std::optional<std::int64_t> upTo) {
    std::vector<std::int64_t> stamps;
    for (const auto& [entry, taken] : after["Ledgers"].Fields()) stamps.push_back(protocol::StampOfLedgerEntry(entry));
    if (const auto oldest = protocol::LedgerEntriesForgottenUpTo(std::move(stamps)))
        upTo = Bounded(std::max(upTo.value_or(*oldest), *oldest));
    if (!upTo) return std::nullopt;
    after.Field("ForgottenUpTo") = *upTo;
    std::erase_if(*after.Field("Ledgers").AsMap(),
                  [&](const auto& entry) { return protocol::StampOfLedgerEntry(entry.first) <= *upTo; });
    return upTo;
}

/// Where the server records what the account took of an entry that it forgot; none for an ID that names no document.
std::optional<std::string> RecordPathOf(const std::string& uid, const std::string& entry) {
    const std::string path =
        protocol::ChildOf(protocol::ChildOf(protocol::ChildOf("users", uid), TakenCollection), entry);
    try {
        if (protocol::SplitPath(path).size() == 4) return path;
    } catch (const CloudError&) {
    }
    return std::nullopt;
}

/// The records of the entries that leave the ledgers for good, each of what the account took of it at most: what the
/// stored document held, what the save wrote, and what a record of it holds already. A spend kept below nothing is no
/// gain taken.
class Records {
public:
    Records(Commit& commit, std::string uid) : _commit(commit), _uid(std::move(uid)) {}

    void Keep(const std::string& entry, const Value& stored, const Value& saved) {
        const auto path = RecordPathOf(_uid, entry);
        if (!path) return;
        const Value& recorded = _commit.DraftOf(*path).after;
        const auto mostOf = [&](const char* currency) {
            return std::max(
                {std::int64_t{0}, AmountOf(stored[currency]), AmountOf(saved[currency]), AmountOf(recorded[currency])});
        };
        const std::int64_t stars = mostOf("Stars"), gems = mostOf("Gems");
        if (recorded.AsMap() && stars <= AmountOf(recorded["Stars"]) && gems <= AmountOf(recorded["Gems"])) return;
        // A record that grows comes later again, so that a reader that paged past it reads it anew.
        _commit.After(*path) = protocol::Map{
            {"Seq", NextSeq()}, {"Stamp", protocol::StampOfLedgerEntry(entry)}, {"Stars", stars}, {"Gems", gems}};
    }

private:
    /// One past the highest that the account's records hold: records are never deleted, so that holds across any
    /// server that kept none in between.
    std::int64_t NextSeq() {
        if (!_lastSeq) {
            const List highest =
                _commit.QueryStored({.collection = protocol::ChildOf(protocol::ChildOf("users", _uid), TakenCollection),
                                     .field = "Seq",
                                     .order = protocol::Order::Descending,
                                     .limit = 1});
            _lastSeq = highest.empty() ? 0 : std::max<std::int64_t>(AmountOf(highest[0]["fields"]["Seq"]), 0);
        }
        return ++*_lastSeq;
    }

    Commit& _commit;
    const std::string _uid;
    std::optional<std::int64_t> _lastSeq;
};

/// For which stamps the records are whole, as the stored document says: a document that lacks it, and one that an
/// older server forgot more of since, has them from its `ForgottenUpTo` on.
std::int64_t KnownSince(const Value& before) {
    const auto stored = before["ForgottenUpTo"].AsInteger();
    const auto forgotten = stored ? std::optional(Bounded(*stored)) : std::nullopt;
    const auto since = before[KnownSinceField].AsInteger(), upTo = before[KnownUpToField].AsInteger();
    if (!since || !upTo || (forgotten && *forgotten > *upTo)) return forgotten.value_or(-1);
    return *since;
}

/// Keeps what the stored ledgers took that the save lacks, forgets what is not kept, and records what it forgot.
void KeepGains(const std::string& uid, const Value& before, Value& after, Commit& commit) {
    const std::optional<std::int64_t> upTo = ForgottenUpTo(before, after);
    std::map<std::string, std::int64_t> itemsLacking;
    for (const auto& [entry, taken] : before["Ledgers"].Fields()) {
        if (IsForgotten(entry, upTo)) continue;
        const Value seen = after["Ledgers"][entry];
        Value kept = seen.AsMap() ? seen : Value(protocol::Map{});
        bool lacked = false;
        for (const auto& [currency, item] : Currencies) {
            const std::int64_t stored = AmountOf(taken[currency]), written = AmountOf(seen[currency]);
            // A spend that a device made from the balance without the account is kept below nothing: a view that
            // never saw it has it back from the balance.
            if (stored < 0 && stored < std::min<std::int64_t>(written, 0)) {
                kept.Field(currency) = stored;
                AddToBalance(after, item, stored - std::min<std::int64_t>(written, 0));
                lacked = true;
                continue;
            }
            if (written < 0) continue;
            kept.Field(currency) = std::max(stored, written);
            if (stored <= written) continue;
            AddToBalance(after, item, stored - written);
            lacked = true;
        }
        for (const auto& [item, count] : taken["Items"].Fields()) {
            const std::int64_t stored = AmountOf(count), written = AmountOf(seen["Items"][item]);
            if (stored <= written) continue;
            kept.Field("Items").Field(item) = stored;
            std::int64_t& sum = itemsLacking[item];
            sum = std::min(sum + (stored - written), MostOfAnAmount);
            lacked = true;
        }
        if (lacked) after.Field("Ledgers").Field(entry) = std::move(kept);
    }
    GiveBackItems(before, after, itemsLacking, upTo);
    // A view that had not seen them forgotten brings them back; they stay forgotten.
    const Value saved = after["Ledgers"];
    const std::optional<std::int64_t> forgotten = Forget(after, upTo);
    if (!forgotten) return;
    Records records(commit, uid);
    for (const Value* ledgers : {&before["Ledgers"], &saved}) {
        for (const auto& [entry, taken] : ledgers->Fields()) {
            if (IsForgotten(entry, forgotten)) records.Keep(entry, before["Ledgers"][entry], saved[entry]);
        }
    }
}

} // namespace

void KeepLedgerGains(const std::string& path, Commit& commit) {
    if (!IsInventory(path)) return;
    const Commit::Draft& draft = commit.DraftOf(path);
    if (!draft.after.AsMap()) return;
    RequireAmounts(draft.after);
    const Value before = draft.before;
    Value& after = commit.After(path);
    const std::int64_t knownSince = KnownSince(before);
    if (before.AsMap() && after["Ledgers"].AsMap()) KeepGains(protocol::SplitPath(path)[1], before, after, commit);
    // The server's alone: whatever the save wrote for them is replaced.
    after.Field(KnownSinceField) = knownSince;
    after.Field(KnownUpToField) = after["ForgottenUpTo"].AsInteger().value_or(knownSince);
}

} // namespace tendrio::server
