#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/services/Currency.h"

namespace tendrio::game {

/// What this device has given the player's account of stars and gems, so that nothing it gives is lost on the way or
/// taken twice. Kept in the device's preferences under `Key` as one text, so that a change is one write.
///
/// The account keeps, in the same write as its balances, what it has taken in from each ledger (by `id`). A ledger that
/// has `given` more than that lost the difference on the way, to a kill before the save left the device, and gives it
/// again. What is earned while the game plays without the account is `held` here, in the device's wallet as well, and
/// given once the account is back.
struct AccountLedger {
    static constexpr char Key[] = "brevanto_account_ledger_v1";

    /// Empty until the ledger is first used.
    std::string id;
    /// The user ID of the account that it gives to; empty while it has given to none.
    std::string account;
    /// By `Currency`; they only grow.
    std::array<std::int64_t, 2> given{};
    std::array<std::int64_t, 2> held{};

    /// A text that is not a ledger gives an empty one; so does that of a ledger without an ID.
    static AccountLedger Parse(std::string_view text);
    std::string Text() const;

    /// Makes an ID on first use: random, so that the ledgers of two devices, or of a device whose preferences began
    /// anew, never share one.
    const std::string& Id();
    /// Another account owes nothing to what this one was given, so it begins a ledger of its own, with what is held.
    void GiveTo(std::string_view user);
    void Give(Currency currency, std::int64_t amount);
    /// A spend made without the account takes from what is held first, since that is what the account lacks.
    void Hold(Currency currency, std::int64_t change);
    /// All that is held, now given. The device's wallet pays it out of its own balance.
    std::array<std::int64_t, 2> GiveHeld();
};

} // namespace tendrio::game
