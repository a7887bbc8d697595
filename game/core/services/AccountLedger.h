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
/// again; one that has given less is an older copy, and owes nothing. What is earned while the game plays without the
/// account is `held` here, in the device's wallet as well, under an entry of its own (`heldEntry`), and the account
/// records what it took by that entry too: an older or a restored copy of the preferences that still holds it gives it
/// only as far as the account lacks it.
///
/// Text: "ID ACCOUNT GIVEN-STARS GIVEN-GEMS HELD-STARS HELD-GEMS HELD-ENTRY", with "-" for no account or no entry. A
/// text without the entry is of the form before entries, and its held amounts get one named after the ledger and what
/// it had given, which any copy of that same state names alike.
struct AccountLedger {
    static constexpr char Key[] = "brevanto_account_ledger_v1";

    /// Empty until the ledger is first used.
    std::string id;
    /// The user ID of the account that it gives to; empty while it has given to none.
    std::string account;
    /// By `Currency`; they only grow.
    std::array<std::int64_t, 2> given{};
    std::array<std::int64_t, 2> held{};
    /// Empty until something is held, and again once the account has taken it.
    std::string heldEntry;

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
    /// What is held, and its entry, are over once the account has taken them.
    void ClearHeld();
    /// What is held was read from a text of the form before entries; a ledger of that form gave what it held when
    /// it was settled.
    bool HeldBeforeEntries() const;
};

} // namespace tendrio::game
