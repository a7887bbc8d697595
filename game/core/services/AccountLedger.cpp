/*
 * Keeps stars and gems as entries that are either given to an account or held until there is one
 * to take them, and stores them as space-separated text. An entry is a running total under an ID,
 * so two copies of it are merged by choosing one total, not by adding. Gains and spends change the
 * entries, Text writes them, and Parse or Read restores them, giving an empty ledger for malformed
 * text. AccountSeen records what the account has already taken of each entry, so that Balance
 * counts only the rest.
 */
#include "game/core/services/AccountLedger.h"

#include <algorithm>
#include <cctype>
#include <random>
#include <ranges>
#include <unordered_map>
#include <unordered_set>

#include <fmt/format.h>

#include "platform/base/Math.h"
#include "platform/base/Strings.h"
#include "platform/base/WallClock.h"

namespace tendrio::game {
namespace {

using Amounts = std::array<std::int64_t, 2>;

std::size_t IndexOf(Currency currency) {
    // Stars are at 0 and gems at 1, the order in which the texts write them too.
    return currency == Currency::Gem ? 1 : 0;
}

// Stands for an empty account or entry, which would otherwise leave an empty field between two
// spaces.
constexpr char None[] = "-";
constexpr char Marker[] = "ledger";
constexpr char GivenKind[] = "given", HeldKind[] = "held";
constexpr char SentKind[] = "sent", MovedKind[] = "moved";
constexpr std::size_t FieldsBeforeEntries = 6, FieldsBeforeList = 7, FieldsOfEntry = 4, FieldsOfSent = 3;
/// Joins the parts of the entry named for what a ledger of the oldest form held; random entries have none.
constexpr char EntryJoint = '-';

bool IsHex(std::string_view id) {
    // The character is taken as unsigned because the C character tests are undefined for negative
    // values.
    return !id.empty() && std::ranges::all_of(id, [](unsigned char c) { return std::isxdigit(c); });
}

bool IsUserId(std::string_view uid) {
    return !uid.empty() && std::ranges::all_of(uid, [](unsigned char c) { return std::isalnum(c); });
}

bool IsEntryId(std::string_view entry) {
    return !entry.empty() &&
           std::ranges::all_of(entry, [](unsigned char c) { return std::isxdigit(c) || c == EntryJoint; });
}

// An empty string means that there is no account yet; nullopt means that the field is malformed.
std::optional<std::string> AccountOf(std::string_view field) {
    if (field == None) return "";
    if (!IsUserId(field)) return std::nullopt;
    return std::string(field);
}

/// A total that a gain or a spend changed, within the bounds of an amount.
std::int64_t Bounded(std::int64_t amount) {
    return std::clamp(amount, -AccountLedger::MostOfAnAmount, AccountLedger::MostOfAnAmount);
}

std::optional<Amounts> AmountsOf(std::string_view stars, std::string_view gems, bool mayOwe = false) {
    Amounts amounts;
    for (const auto& [index, text] : {std::pair{0u, stars}, std::pair{1u, gems}}) {
        const auto amount = ParseInt64(text);
        // An amount out of bounds refuses the text and is not clamped. Negative amounts pass only
        // where the caller allows a debt.
        if (!amount || (*amount < 0 && !mayOwe) || Bounded(*amount) != *amount) return std::nullopt;
        amounts[index] = *amount;
    }
    return amounts;
}

bool Any(const Amounts& amounts) {
    return amounts[0] > 0 || amounts[1] > 0;
}

/// "ID ACCOUNT GIVEN-STARS GIVEN-GEMS HELD-STARS HELD-GEMS [HELD-ENTRY]".
AccountLedger ParseBeforeList(const std::vector<std::string_view>& fields) {
    if (!IsHex(fields[0])) return {};
    const auto account = AccountOf(fields[1]);
    const auto given = AmountsOf(fields[2], fields[3]), held = AmountsOf(fields[4], fields[5]);
    if (!account || !given || !held) return {};
    AccountLedger ledger{.account = *account};
    ledger.entries.push_back({.id = std::string(fields[0]), .amounts = *given, .older = true});
    std::string heldEntry;
    if (fields.size() == FieldsBeforeEntries) {
        // The name is built from the text alone, so each reading of the same text gives the same
        // ID: "a1" with 30 stars and 2 gems given yields "a1-30-2". NamedAfterGiven takes it apart
        // again.
        if (Any(*held)) heldEntry = fmt::format("{1}{0}{2}{0}{3}", EntryJoint, fields[0], (*given)[0], (*given)[1]);
    } else if (fields[6] != None) {
        if (!IsEntryId(fields[6])) return {};
        heldEntry = std::string(fields[6]);
    }
    if (!heldEntry.empty()) ledger.entries.push_back({.id = heldEntry, .amounts = *held, .held = true, .older = true});
    return ledger;
}

// Reads "ledger ACCOUNT" and then entries of "KIND ID STARS GEMS", each with an optional "sent
// STARS GEMS" or "moved STARS GEMS" behind it. One bad field empties the whole result, so no
// half-read ledger gets out.
AccountLedger ParseList(const std::vector<std::string_view>& fields) {
    const auto account = AccountOf(fields[1]);
    if (!account) return {};
    AccountLedger ledger{.account = *account};
    std::unordered_set<std::string_view> ids;
    for (std::size_t at = 2; at < fields.size();) {
        if (fields.size() - at < FieldsOfEntry) return {};
        const std::string_view kind = fields[at], id = fields[at + 1];
        const auto amounts = AmountsOf(fields[at + 2], fields[at + 3], kind == HeldKind);
        // A repeated ID is refused, since merging and looking up take an ID to name one entry.
        if ((kind != GivenKind && kind != HeldKind) || !IsEntryId(id) || !amounts || !ids.insert(id).second) return {};
        ledger.entries.push_back({.id = std::string(id), .amounts = *amounts, .held = kind == HeldKind, .older = true});
        at += FieldsOfEntry;
        // The tail is what tells a newer entry: without it the entry stays marked as older, which
        // means that its sent amounts are unknown, not zero.
        if (at < fields.size() && (fields[at] == SentKind || fields[at] == MovedKind)) {
            const auto sent =
                fields.size() - at >= FieldsOfSent ? AmountsOf(fields[at + 1], fields[at + 2]) : std::nullopt;
            if (!sent) return {};
            AccountLedger::Entry& entry = ledger.entries.back();
            entry.sent = *sent;
            entry.older = false;
            entry.moved = fields[at] == MovedKind;
            at += FieldsOfSent;
        }
    }
    return ledger;
}

/// The amounts that say more: the larger gain, or the larger spend from the account where either owes it.
Amounts Larger(const Amounts& one, const Amounts& other) {
    Amounts larger;
    for (const std::size_t index : {0u, 1u}) {
        // Gains of 5 and 8 give 8, debts of -2 and -6 give -6, and 5 against -3 gives -3, because
        // a debt on either side wins.
        const bool owes = one[index] < 0 || other[index] < 0;
        larger[index] = owes ? std::min(one[index], other[index]) : std::max(one[index], other[index]);
    }
    return larger;
}

} // namespace

AccountLedger AccountLedger::Parse(std::string_view text) {
    const auto fields = Split(text, ' ');
    // The marker is tested before the count, because a list with one plain entry, "ledger ACCOUNT
    // given ID 5 0", has six fields as well.
    if (fields.size() >= 2 && fields[0] == Marker) return ParseList(fields);
    if (fields.size() == FieldsBeforeEntries || fields.size() == FieldsBeforeList) return ParseBeforeList(fields);
    return {};
}

std::string AccountLedger::Text() const {
    std::string text = fmt::format("{} {}", Marker, account.empty() ? None : account);
    for (const Entry& entry : entries) {
        text += fmt::format(" {} {} {} {}", entry.held ? HeldKind : GivenKind, entry.id, entry.amounts[0],
                            entry.amounts[1]);
        if (!entry.older)
            text += fmt::format(" {} {} {}", entry.moved ? MovedKind : SentKind, entry.sent[0], entry.sent[1]);
    }
    return text;
}

// The same text without the sent and moved tails. Read compares against it, so the two writers
// must agree on all other fields.
std::string AccountLedger::OlderText() const {
    std::string text = fmt::format("{} {}", Marker, account.empty() ? None : account);
    for (const Entry& entry : entries) {
        text += fmt::format(" {} {} {} {}", entry.held ? HeldKind : GivenKind, entry.id, entry.amounts[0],
                            entry.amounts[1]);
    }
    return text;
}

AccountLedger AccountLedger::Read(std::string_view text, std::string_view fullText) {
    if (!fullText.starts_with(Marker)) {
        // Only the build before wrote here, or the one that kept `sent` inline, which knew the sent of every entry.
        AccountLedger ledger = Parse(text);
        const bool knew = std::ranges::any_of(ledger.entries, [](const Entry& entry) { return !entry.older; });
        // One entry with a tail shows that the writer knew them all, so those without one count as
        // having sent nothing. With no tail anywhere, all of them stay unknown.
        for (Entry& entry : ledger.entries) entry.older = !knew;
        return ledger;
    }
    AccountLedger full = Parse(fullText);
    // When the short text is just what the full one would shorten to, nobody has changed it since
    // and the full one holds everything.
    if (text.empty() || text == full.OlderText()) return full;
    AccountLedger ledger = Parse(text);
    const bool sameAccount = ledger.account == full.account;
    std::unordered_map<std::string_view, const Entry*> known;
    for (const Entry& entry : full.entries) known.emplace(entry.id, &entry);
    for (Entry& entry : ledger.entries) {
        const auto found = sameAccount ? known.find(entry.id) : known.end();
        // From here on the short text decides which entries there are and how much they hold. The
        // full one lends its sent and moved marks only where account, ID and kind all match.
        if (found == known.end() || found->second->held != entry.held) continue;
        entry.sent = found->second->sent;
        entry.older = found->second->older;
        entry.moved = found->second->moved;
    }
    return ledger;
}

std::string AccountLedger::Merge(std::string_view newest, std::string_view mine, std::string_view before) {
    return Merged(newest, mine, before).Text();
}

std::string AccountLedger::MergeOlder(std::string_view newest, std::string_view mine, std::string_view before) {
    return Merged(newest, mine, before).OlderText();
}

// A three-way merge that starts from this run's ledger and lays the newest stored one over it.
// `before` is what this run began from, and it tells an entry that another run added from one that
// this run has dropped.
AccountLedger AccountLedger::Merged(std::string_view newest, std::string_view mine, std::string_view before) {
    const AccountLedger theirs = Parse(newest), earlier = Parse(before);
    AccountLedger merged = Parse(mine);
    // A run that gave to no account yet holds only what is for whichever account the device has.
    if (merged.account.empty()) merged.account = theirs.account;
    const bool sameAccount = theirs.account == merged.account;
    // By ID, so that a long ledger is laid over another in one pass.
    merged.entries.reserve(merged.entries.size() + theirs.entries.size());
    // The keys are views into the entries' own IDs. The reserve above keeps entries added in the
    // loop from reallocating the vector, which would move short IDs and leave the views dangling.
    std::unordered_map<std::string_view, std::size_t> kept, began;
    for (std::size_t at = 0; at < merged.entries.size(); ++at) kept.emplace(merged.entries[at].id, at);
    for (std::size_t at = 0; at < earlier.entries.size(); ++at) began.emplace(earlier.entries[at].id, at);
    for (const Entry& entry : theirs.entries) {
        // What was given to another account is left out, while held entries belong to no account
        // and are carried over.
        if (!entry.held && !sameAccount) continue;
        if (const auto found = kept.find(entry.id); found != kept.end()) {
            Entry& mineToo = merged.entries[found->second];
            // Both totals describe the same entry, so 12 here and 10 there make 12, not 22.
            mineToo.amounts = Larger(mineToo.amounts, entry.amounts);
            for (const std::size_t index : {0u, 1u})
                mineToo.sent[index] = std::max(mineToo.sent[index], entry.sent[index]);
            // What either run knew of it holds, and what either gave under a new entry is not given again.
            mineToo.older = mineToo.older && entry.older;
            mineToo.moved = mineToo.moved || entry.moved;
        } else if (const auto found = began.find(entry.id); found == began.end()) {
            merged.entries.push_back(entry);
        } else if (const Entry& begun = earlier.entries[found->second];
                   Larger(begun.amounts, entry.amounts) != begun.amounts) {
            // What this run began from went to the account, under this ID or another.
            Entry& owed = merged.entries.emplace_back(entry);
            for (const std::size_t index : {0u, 1u})
                owed.sent[index] = std::max(owed.sent[index], begun.amounts[index]);
            // If this run began with 10, dropped the entry and another run has raised it to 15, it
            // returns with 15 and at least 10 marked as sent. Had it stayed at 10, it would remain
            // dropped.
            if (Any(owed.sent)) owed.older = false;
        }
    }
    return merged;
}

std::string AccountLedger::NewEntryId(std::int64_t after) {
    // The stamp is above `after` even when the clock has gone back, up to LatestStamp: with a
    // clock of 90 and `after` 100 it is 101, written as 65 in hex.
    const std::int64_t stamp = std::min(std::max(WallClock::UnixSeconds(), SaturatingAdd(after, 1)), LatestStamp);
    std::random_device source;
    return fmt::format("{:x}{}{:08x}", stamp, EntryJoint, source());
}

void AccountLedger::GiveTo(std::string_view user) {
    // Without this return, naming the same account again would erase what was given to it. On a
    // real change those entries go, and the held ones stay for the new account.
    if (user == account) return;
    std::erase_if(entries, [](const Entry& entry) { return !entry.held; });
    account = user;
}

void AccountLedger::Give(std::string_view entry, Currency currency, std::int64_t amount) {
    if (!Find(entry)) entries.push_back({.id = std::string(entry)});
    Entry& given = *Find(entry);
    std::int64_t& total = given.amounts[IndexOf(currency)];
    // A negative amount counts as 0, so giving cannot lower a total.
    total = Bounded(SaturatingAdd(total, std::max<std::int64_t>(amount, 0)));
}

void AccountLedger::Hold(std::string_view entry, Currency currency, std::int64_t change) {
    const std::size_t index = IndexOf(currency);
    if (change >= 0) {
        if (!Find(entry)) entries.push_back({.id = std::string(entry), .held = true});
        std::int64_t& total = Find(entry)->amounts[index];
        total = Bounded(SaturatingAdd(total, change));
        return;
    }
    // A negative change takes only from what is held and drops any remainder, so unlike Spend it
    // leaves no debt. The bounds check avoids negating the lowest 64-bit value, which would
    // overflow.
    TakeFromHeld(entry, index, Bounded(change) == change ? -change : MostOfAnAmount, {});
}

std::int64_t AccountLedger::TakeFromHeld(std::string_view entry, std::size_t index, std::int64_t amount,
                                         const std::function<std::int64_t(const Entry&)>& taken) {
    // This stretch's entry first, then the newest of the others.
    std::vector<Entry*> order;
    for (Entry& held : entries | std::views::reverse) {
        if (!held.held) continue;
        held.id == entry ? void(order.insert(order.begin(), &held)) : order.push_back(&held);
    }
    std::int64_t owed = amount;
    for (Entry* held : order) {
        // Only what `taken` does not claim is spare; without that function the whole amount is. To
        // take 8 from an entry of 10 with 4 claimed, 6 come from it and 2 are sought in the next.
        // An entry in debt gives nothing.
        const std::int64_t spare = held->amounts[index] - (taken ? std::max<std::int64_t>(taken(*held), 0) : 0);
        const std::int64_t from = std::clamp<std::int64_t>(spare, 0, owed);
        held->amounts[index] -= from;
        owed -= from;
    }
    return amount - owed;
}

std::int64_t AccountLedger::Spend(std::string_view entry, Currency currency, std::int64_t amount,
                                  const AccountSeen& seen) {
    if (amount <= 0) return 0;
    const std::size_t index = IndexOf(currency);
    amount = std::min(amount, MostOfAnAmount);
    // What the account has already taken in is part of its balance, so it is not spent here a
    // second time.
    const std::int64_t fromHeld = TakeFromHeld(entry, index, amount, [&](const Entry& held) {
        const auto found = seen.taken.find(held.id);
        return found == seen.taken.end() ? 0 : found->second[index];
    });
    if (fromHeld == amount) return fromHeld;
    if (!Find(entry)) entries.push_back({.id = std::string(entry), .held = true});
    std::int64_t& total = Find(entry)->amounts[index];
    // What the held entries could not cover is charged to this entry: a new one that must bear 5
    // ends at -5, which Balance then subtracts. The return value is only the part that was
    // covered.
    total = Bounded(total - (amount - fromHeld));
    return fromHeld;
}

void AccountLedger::Forget(std::string_view entry) {
    std::erase_if(entries, [&](const Entry& kept) { return kept.id == entry; });
}

// The pointer leads into `entries` and may dangle once one is added or erased, so callers that add
// an entry look it up again.
const AccountLedger::Entry* AccountLedger::Find(std::string_view entry) const {
    const auto found = std::ranges::find(entries, entry, &Entry::id);
    return found == entries.end() ? nullptr : &*found;
}

AccountLedger::Entry* AccountLedger::Find(std::string_view entry) {
    return const_cast<Entry*>(std::as_const(*this).Find(entry));
}

std::array<std::int64_t, 2> AccountLedger::Held() const {
    Amounts total{};
    for (const Entry& entry : entries) {
        if (!entry.held) continue;
        // Debts are summed too, so the result can be negative.
        for (const std::size_t index : {0u, 1u}) total[index] = SaturatingAdd(total[index], entry.amounts[index]);
    }
    return total;
}

std::optional<AccountLedger::NamedAfter> AccountLedger::NamedAfterGiven(std::string_view entry) {
    const auto parts = Split(entry, EntryJoint);
    // Three parts tell such a name from those of NewEntryId, which have two: a stamp and a random
    // number.
    if (parts.size() != 3 || !IsHex(parts[0])) return std::nullopt;
    const auto given = AmountsOf(parts[1], parts[2]);
    if (!given) return std::nullopt;
    return NamedAfter{std::string(parts[0]), *given};
}

AccountSeen AccountSeen::Parse(std::string_view text) {
    const auto fields = Split(text, ' ');
    // After four leading fields come groups of three: an entry ID and what the account took of it.
    // The size is checked first because the unsigned subtraction would wrap below 4.
    if (fields.size() < 4 || (fields.size() - 4) % 3 != 0 || fields[0] != "seen" || !IsUserId(fields[1])) return {};
    const auto balances = AmountsOf(fields[2], fields[3]);
    if (!balances) return {};
    AccountSeen seen{.account = std::string(fields[1]), .balances = *balances};
    for (std::size_t at = 4; at < fields.size(); at += 3) {
        // Negative here means that the account has charged a debt.
        const auto taken = AmountsOf(fields[at + 1], fields[at + 2], true);
        if (!IsEntryId(fields[at]) || !taken) return {};
        seen.taken.emplace(std::string(fields[at]), *taken);
    }
    return seen;
}

std::string AccountSeen::Text() const {
    std::string text = fmt::format("seen {} {} {}", account, balances[0], balances[1]);
    for (const auto& [entry, amounts] : taken) text += fmt::format(" {} {} {}", entry, amounts[0], amounts[1]);
    return text;
}

std::optional<std::int64_t> AccountSeen::Balance(const AccountLedger& ledger, Currency currency) const {
    // No answer is given for another account's ledger, nor when nothing was parsed.
    if (account.empty() || ledger.account != account) return std::nullopt;
    const std::size_t index = IndexOf(currency);
    std::int64_t balance = balances[index];
    for (const AccountLedger::Entry& entry : ledger.entries) {
        const auto seen = taken.find(entry.id);
        // With a balance of 100, an entry of 12 of which 10 are taken makes 102. A debt of -5 of
        // which -2 is charged makes 97.
        const std::int64_t already = seen == taken.end() ? 0 : seen->second[index];
        // A gain that the account has taken in is in its balance; one that an older copy holds less of adds nothing.
        if (entry.amounts[index] > already) balance = SaturatingAdd(balance, entry.amounts[index] - already);
        // What was spent from it and is not yet charged is not the player's to spend again.
        if (entry.amounts[index] < 0 && entry.amounts[index] < already)
            balance = SaturatingAdd(balance, entry.amounts[index] - std::min<std::int64_t>(already, 0));
    }
    // Debts beyond the balance show as 0.
    return std::max<std::int64_t>(balance, 0);
}

} // namespace tendrio::game
