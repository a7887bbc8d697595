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

constexpr char NoAccount[] = "-";

bool IsLedgerId(std::string_view id) {
    return !id.empty() && std::ranges::all_of(id, [](unsigned char c) { return std::isxdigit(c); });
}

bool IsUserId(std::string_view uid) {
    return !uid.empty() && std::ranges::all_of(uid, [](unsigned char c) { return std::isalnum(c); });
}

} // namespace

AccountLedger AccountLedger::Parse(std::string_view text) {
    const auto fields = Split(text, ' ');
    if (fields.size() != 6 || !IsLedgerId(fields[0])) return {};
    if (fields[1] != NoAccount && !IsUserId(fields[1])) return {};
    AccountLedger ledger{.id = std::string(fields[0]), .account = fields[1] == NoAccount ? "" : std::string(fields[1])};
    for (std::size_t index = 0; index < 4; ++index) {
        const auto amount = ParseInt64(fields[index + 2]);
        if (!amount || *amount < 0) return {};
        (index < 2 ? ledger.given : ledger.held)[index % 2] = *amount;
    }
    return ledger;
}

std::string AccountLedger::Text() const {
    return fmt::format("{} {} {} {} {} {}", id, account.empty() ? NoAccount : account, given[0], given[1], held[0],
                       held[1]);
}

const std::string& AccountLedger::Id() {
    if (id.empty()) {
        std::random_device source;
        const unsigned high = source(), low = source();
        id = fmt::format("{:08x}{:08x}", high, low);
    }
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
}

std::array<std::int64_t, 2> AccountLedger::GiveHeld() {
    const auto moved = std::exchange(held, {});
    Give(Currency::Star, moved[0]);
    Give(Currency::Gem, moved[1]);
    return moved;
}

} // namespace tendrio::game
