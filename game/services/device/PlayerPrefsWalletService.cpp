#include "game/services/device/PlayerPrefsWalletService.h"

#include <algorithm>
#include <atomic>
#include <string>

#include "game/core/services/AccountLedger.h"
#include "game/core/services/SaveKeys.h"
#include "platform/base/Math.h"
#include "platform/device/Device.h"

namespace tendrio::game {
namespace {

using SaveKeys::KEY_GEMS;
using SaveKeys::KEY_STARS;

std::atomic<bool> holdingForAccount = false;

const char* KeyFor(Currency currency) {
    return currency == Currency::Gem ? KEY_GEMS : KEY_STARS;
}

/// A new entry for each launch, so that none the account has taken is ever added to, whichever copy of the
/// preferences the launch found.
const std::string& Stretch() {
    static const std::string stretch = AccountLedger::NewEntryId();
    return stretch;
}

AccountLedger Ledger() {
    return AccountLedger::Read(Device::Prefs());
}

void Hold(Currency currency, std::int64_t change) {
    AccountLedger ledger = Ledger();
    ledger.Hold(Stretch(), currency, change);
    ledger.Write(Device::Prefs());
}

/// While it holds for an account that it has seen, what the player has is that account's, with what this device owes
/// it; none when it holds for none.
std::optional<std::int64_t> AccountBalance(Currency currency) {
    if (!PlayerPrefsWalletService::HoldingForAccount()) return std::nullopt;
    return AccountSeen::Parse(Device::Prefs().GetString(AccountSeen::Key)).Balance(Ledger(), currency);
}

} // namespace

void PlayerPrefsWalletService::SetHoldingForAccount(bool holding) {
    holdingForAccount = holding;
}

bool PlayerPrefsWalletService::HoldingForAccount() {
    return holdingForAccount;
}

std::int64_t PlayerPrefsWalletService::Get(Currency currency) const {
    return AccountBalance(currency).value_or(Stored(currency));
}

std::int64_t PlayerPrefsWalletService::Stored(Currency currency) {
    return std::max(Device::Prefs().GetInt(KeyFor(currency)), 0);
}

void PlayerPrefsWalletService::Add(Currency currency, std::int64_t amount) {
    if (amount > 0) Set(currency, SaturatingAdd(Stored(currency), amount), amount);
}

bool PlayerPrefsWalletService::CanAfford(Currency currency, std::int64_t amount) const {
    return Get(currency) >= amount;
}

bool PlayerPrefsWalletService::TrySpend(Currency currency, std::int64_t amount) {
    if (!CanAfford(currency, amount)) return false;
    if (amount <= 0) return true;
    if (AccountBalance(currency)) {
        // Spent from the account's balance: what was held for it pays first, and leaves the device's own wallet with
        // it, since the account will never have it; the device owes the account the rest.
        AccountLedger ledger = Ledger();
        const AccountSeen seen = AccountSeen::Parse(Device::Prefs().GetString(AccountSeen::Key));
        const std::int64_t fromHeld = ledger.Spend(Stretch(), currency, amount, seen);
        ledger.Write(Device::Prefs());
        if (fromHeld > 0)
            Device::Prefs().SetInt(KeyFor(currency),
                                   SaturatingCast<int>(std::max<std::int64_t>(Stored(currency) - fromHeld, 0)));
        Device::Prefs().Save();
        Changed.Raise();
        return true;
    }
    Set(currency, Stored(currency) - amount, -amount);
    return true;
}

void PlayerPrefsWalletService::Set(Currency currency, std::int64_t balance, std::int64_t change) {
    const int stored = SaturatingCast<int>(balance);
    // What the top of the balance cut off was never the device's to give.
    if (HoldingForAccount()) Hold(currency, change > 0 ? stored - Stored(currency) : change);
    Device::Prefs().SetInt(KeyFor(currency), stored);
    Device::Prefs().Save();
    Changed.Raise();
}

} // namespace tendrio::game
