#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/services/Currency.h"

namespace tendrio::game {

struct AccountSeen;

/// What this device owes the player's account of stars and gems, so that nothing it earns is lost on the way or taken
/// twice. Kept in the device's preferences under `Key` as one text, so that a change is one write.
///
/// What the device owes is a list of entries, each with an ID that no other entry ever had: one for each stretch of
/// giving or holding, which a launch begins. An entry's amounts only grow while its stretch lasts, except that a spend
/// made without the account takes from what is held that the account has not taken in, and what is left of it is owed
/// by that stretch's entry, below nothing. The account keeps, in the same write as its balances, what it
/// has taken in from each entry (by `id`): an entry that holds more than that gives the difference, and one that holds
/// no more, as an older copy of the preferences may, gives nothing. An entry is forgotten only once the account's saved
/// document shows it taken. What is `held` was earned while the game played without the account, and is in the
/// device's wallet as well until it is forgotten.
///
/// An entry's ID begins with the second at which it was made, in hex before a '-', so that the account needs to keep
/// what it took from the newest entries alone (`protocol::LedgerEntriesKept`): it forgets the others up to a stamp, and
/// an entry stamped at or before that gives no more than it was `sent` to the account, whichever copy of the
/// preferences holds it. What it holds beyond that the account never had, whatever the clocks of the devices said: it
/// goes to the account under a new entry, stamped after what the account forgot. IDs of the forms before stamps count
/// as older than any stamp, and as sent nothing.
///
/// Amounts lie within `MostOfAnAmount` either way; a text that holds a larger one is not a ledger.
///
/// Kept under two keys, in one write of the preferences: `Key` holds the text that the build before `sent` reads, and
/// `FullKey` all of it. That build may write `Key` over again, and `Read` weighs what it wrote against `FullKey`.
///
/// Text: "ledger ACCOUNT" and, for each entry, " given|held ID STARS GEMS", with "-" for no account. The full text
/// follows each entry whose `sent` this build knows with " sent STARS GEMS", or " moved STARS GEMS" once what the
/// account forgot of it went to a new entry; an entry without is the build before's. The texts that one build wrote
/// with " sent" after some entries only, under `Key`, knew the sent of them all. The form before
/// it, "ID ACCOUNT GIVEN-STARS GIVEN-GEMS HELD-STARS HELD-GEMS HELD-ENTRY" (without the entry in the oldest form),
/// reads as a given entry under ID and a held one under HELD-ENTRY; the oldest form's held amounts get an entry named
/// after the ledger and what it had given, which any copy of that same state names alike.
struct AccountLedger {
    static constexpr char Key[] = "brevanto_account_ledger_v1";
    static constexpr char FullKey[] = "brevanto_account_ledger_v2";
    /// The largest amount that a document's number carries exactly; no player earns that much.
    static constexpr std::int64_t MostOfAnAmount = std::int64_t{1} << 53;
    /// The latest second that an entry's ID can name, as the account reads it: a stamp has at most 15 hex digits.
    static constexpr std::int64_t LatestStamp = (std::int64_t{1} << 60) - 1;

    struct Entry {
        std::string id;
        /// By `Currency`; negative only for a held entry that owes the account what was spent from it.
        std::array<std::int64_t, 2> amounts{};
        /// Of its gains, what has been recorded as taken in the account's balances, which may have been saved: once
        /// the account forgets the entry, that much of it was taken.
        std::array<std::int64_t, 2> sent{};
        bool held = false;
        /// Written by the build before `sent`, which kept none: of one that the account forgot, what was given was
        /// taken in full, and what was held was taken only as far as it was sent.
        bool older = false;
        /// The account forgot it before it took it all, and the rest went to it under a new entry: `sent` is what it
        /// had taken, and it is kept only until the account's lifetime record shows all of it taken.
        bool moved = false;

        bool operator==(const Entry&) const = default;
    };

    /// The user ID of the account that it gives to; empty while it has given to none.
    std::string account;
    std::vector<Entry> entries;

    /// A text that is not a ledger gives an empty one.
    static AccountLedger Parse(std::string_view text);
    /// The full text, for `FullKey`.
    std::string Text() const;
    /// The text that the build before reads, for `Key`: entries of four fields, without what it does not know.
    std::string OlderText() const;
    /// The ledger of the preferences' two texts, of `Key` and of `FullKey`; either may be empty. What `Key` holds
    /// stands, since the build before may have written it since: it spends from held entries, adds its own and drops
    /// settled ones. Its entries take what `FullKey` knows of the same entry of the same account; where `Key` no
    /// longer holds what `FullKey` gives it, the build before wrote it, and what `FullKey` alone holds was settled.
    static AccountLedger Read(std::string_view text, std::string_view fullText);
    template <class Preferences>
    static AccountLedger Read(const Preferences& prefs) {
        return Read(prefs.GetString(Key), prefs.GetString(FullKey));
    }
    template <class Preferences>
    void Write(Preferences& prefs) const {
        prefs.SetString(Key, OlderText());
        prefs.SetString(FullKey, Text());
    }
    /// For the preferences, while they lay this run's ledger over one that another run wrote meanwhile: each entry of
    /// both with the larger amounts and the more sent. One that this run forgot since `before` is left out, unless
    /// `newest` holds more of it than `before` did: the account took what this run began from, which was
    /// sent, and the rest is still owed.
    static std::string Merge(std::string_view newest, std::string_view mine, std::string_view before);
    /// The same, of the texts under `Key`, in the form that the build before reads.
    static std::string MergeOlder(std::string_view newest, std::string_view mine, std::string_view before);

    /// Stamped now, or just after `after` when the clock is behind that, and random, so that two devices, or one whose
    /// preferences began anew or came back from a copy, never share one. Never past `LatestStamp`.
    static std::string NewEntryId(std::int64_t after = 0);

    /// Another account owes nothing to what this one was given, so it begins anew, with what is held.
    void GiveTo(std::string_view user);
    /// To the entry of that ID, which is made when it is not there.
    void Give(std::string_view entry, Currency currency, std::int64_t amount);
    /// A gain goes to the entry of that ID; a spend takes from what is held, that entry's first, never below nothing.
    void Hold(std::string_view entry, Currency currency, std::int64_t change);
    /// A spend of what the account has, made without it: it takes from what is held beyond what `seen` shows the
    /// account took in, that entry's first, and the held entry of that ID owes the rest, below nothing if need be.
    /// Gives what it took from what was held, which leaves the device's wallet with it.
    std::int64_t Spend(std::string_view entry, Currency currency, std::int64_t amount, const AccountSeen& seen);
    void Forget(std::string_view entry);

    const Entry* Find(std::string_view entry) const;
    Entry* Find(std::string_view entry);
    std::array<std::int64_t, 2> Held() const;
    /// The held entry of the oldest form was named after the ledger's ID and what it had given: when that ledger was
    /// settled it gave what it held, so what the account took under that ID beyond those amounts was taken from it.
    struct NamedAfter {
        std::string id;
        std::array<std::int64_t, 2> given;
    };
    static std::optional<NamedAfter> NamedAfterGiven(std::string_view entry);

private:
    static AccountLedger Merged(std::string_view newest, std::string_view mine, std::string_view before);
    /// Takes up to `amount` from what the held entries hold beyond what the account `taken` from each (none when
    /// empty), that entry's first and then the newest; gives what it took.
    std::int64_t TakeFromHeld(std::string_view entry, std::size_t index, std::int64_t amount,
                              const std::function<std::int64_t(const Entry&)>& taken);
};

/// What the device last saw of the account's balances, so that a game without it shows what the player has. Kept in
/// the device's preferences under `Key` by the app layer whenever the balances change; `taken` holds, for each entry of
/// the ledger then, what those balances had taken in from it.
///
/// Text: "seen ACCOUNT STARS GEMS" and, for each entry, " ID STARS GEMS".
struct AccountSeen {
    static constexpr char Key[] = "brevanto_account_seen_v1";

    std::string account;
    std::array<std::int64_t, 2> balances{};
    std::map<std::string, std::array<std::int64_t, 2>, std::less<>> taken;

    /// A text that is not one gives one of no account.
    static AccountSeen Parse(std::string_view text);
    std::string Text() const;
    /// The balance that the account has once it takes in what `ledger` owes it beyond `taken`; none when the two are
    /// not of one account.
    std::optional<std::int64_t> Balance(const AccountLedger& ledger, Currency currency) const;
};

} // namespace tendrio::game
