#include "game/core/services/AccountLedger.h"

#include <algorithm>
#include <cctype>
#include <random>

#include <fmt/format.h>

#include "platform/base/Math.h"
#include "platform/base/Strings.h"

namespace tendrio::game {
namespace {

std::size_t IndexOf(Currency currency) {
    return currency == Currency::Gem ? 1 : 0;
}

constexpr char None[] = "-";
constexpr std::size_t FieldsBeforeEntries = 6, Fields = 7;
/// Joins the parts of the entry named for what a ledger of the form before entries held; random entries have none.
constexpr char EntryJoint = '-';

bool IsLedgerId(std::string_view id) {
    return !id.empty() && std::ranges::all_of(id, [](unsigned char c) { return std::isxdigit(c); });
}

bool IsUserId(std::string_view uid) {
    return !uid.empty() && std::ranges::all_of(uid, [](unsigned char c) { return std::isalnum(c); });
}

bool IsEntryId(std::string_view entry) {
    return !entry.empty() &&
           std::ranges::all_of(entry, [](unsigned char c) { return std::isxdigit(c) || c == EntryJoint; });
}

std::string RandomId() {
    std::random_device source;
    const unsigned high = source(), low = source();
    return fmt::format("{:08x}{:08x}", high, low);
}

bool HoldsAny(const AccountLedger& ledger) {
    return ledger.held[0] > 0 || ledger.held[1] > 0;
}

} // namespace

AccountLedger AccountLedger::Parse(std::string_view text) {
    const auto fields = Split(text, ' ');
    if ((fields.size() != Fields && fields.size() != FieldsBeforeEntries) || !IsLedgerId(fields[0])) return {};
    if (fields[1] != None && !IsUserId(fields[1])) return {};
    AccountLedger ledger{.id = std::string(fields[0]), .account = fields[1] == None ? "" : std::string(fields[1])};
    for (std::size_t index = 0; index < 4; ++index) {
        const auto amount = ParseInt64(fields[index + 2]);
        if (!amount || *amount < 0) return {};
        (index < 2 ? ledger.given : ledger.held)[index % 2] = *amount;
    }
    if (fields.size() == FieldsBeforeEntries) {
        if (HoldsAny(ledger))
            ledger.heldEntry = fmt::format("{1}{0}{2}{0}{3}", EntryJoint, ledger.id, ledger.given[0], ledger.given[1]);
    } else if (fields[6] != None) {
        if (!IsEntryId(fields[6])) return {};
        ledger.heldEntry = std::string(fields[6]);
    }
    return ledger;
}

std::string AccountLedger::Text() const {
    return fmt::format("{} {} {} {} {} {} {}", id, account.empty() ? None : account, given[0], given[1], held[0],
                       held[1], heldEntry.empty() ? None : heldEntry);
}

const std::string& AccountLedger::Id() {
    if (id.empty()) id = RandomId();
    return id;
}

void AccountLedger::GiveTo(std::string_view user) {
    if (user == account) return;
    id.clear();
    account = user;
    given = {};
}

void AccountLedger::Give(Currency currency, std::int64_t amount) {
    Id();
    std::int64_t& total = given[IndexOf(currency)];
    total = SaturatingAdd(total, std::max<std::int64_t>(amount, 0));
}

void AccountLedger::Hold(Currency currency, std::int64_t change) {
    Id();
    std::int64_t& total = held[IndexOf(currency)];
    total = std::max<std::int64_t>(SaturatingAdd(total, change), 0);
    // A new entry for each stretch of holding, so that one the account has taken is never added to.
    if (heldEntry.empty() && HoldsAny(*this)) heldEntry = RandomId();
}

bool AccountLedger::HeldBeforeEntries() const {
    return heldEntry.find(EntryJoint) != std::string::npos;
}

void AccountLedger::ClearHeld() {
    held = {};
    heldEntry.clear();
}

} // namespace tendrio::game
