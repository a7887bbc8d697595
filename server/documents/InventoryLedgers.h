#pragma once

#include <string>

#include "server/documents/Commit.h"

namespace tendrio::server {

/// The game saves a player's balances whole, from the view of the device that saves them: "Collection" lists the
/// balances by "ItemID", and "Ledgers" what they took in from each entry of a device's ledger, by "Stars" and "Gems".
/// A save whose ledgers lack an entry that the stored balances took in, or hold less of it, was made from a view that
/// never saw that gain, as a second device's is: its balances gain what they lack of it, so that no device's gain is
/// written over and none is added twice. An entry below nothing records a spend that a device made without the account:
/// a save that lacks it, or holds less of it, has the balance lose what it lacks, never below nothing. An entry's
/// "Items" record what it granted of other items, by their "ItemID": a save that lacks some of them has its balances
/// gain it, as far as the stored balances still hold them beyond what the save has of its own, so that an item spent
/// or removed since it was granted does not come back.
///
/// What they took is kept for the newest entries alone, as the game keeps it, up to a stamp that an entry's ID begins
/// with ("ForgottenUpTo"): the later of the stored and the saved one is kept, later still where a save would keep more,
/// and the server's clock in place of one past what a stamp names, an entry stamped at or before the later one lacks
/// nothing, and a save from a view that had not seen them forgotten does not bring them back. A save whose balances,
/// what they took or that stamp are not whole numbers, or amounts beyond what a document's number carries exactly, is
/// refused.
void KeepLedgerGains(const std::string& path, Commit& commit);

} // namespace tendrio::server
