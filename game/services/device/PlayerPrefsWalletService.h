#pragma once

#include "game/core/services/IWalletService.h"

namespace tendrio::game {

/// The wallet of a game without the app layer. Its balances live in the device's preferences alone, so all instances
/// share them; they are stored in 32 bits and stop at the top.
///
/// While the game plays without the account, because it cannot use it or was started offline, what changes here is also
/// held for the account in the device's `AccountLedger`, under an entry of this launch, in the same write, and the app
/// layer gives it to the account once it is back. For an account that the app layer has seen (`AccountSeen`), the
/// balances are that account's last seen ones with what the ledger owes it; a spend from them takes first from what is
/// held for it, here as well, and the ledger owes the account the rest.
class PlayerPrefsWalletService : public IWalletService {
public:
    /// For the whole process: the program says so before the game starts.
    static void SetHoldingForAccount(bool holding);
    static bool HoldingForAccount();

    std::int64_t Get(Currency currency) const override;
    void Add(Currency currency, std::int64_t amount) override;
    bool CanAfford(Currency currency, std::int64_t amount) const override;
    bool TrySpend(Currency currency, std::int64_t amount) override;
    bool IsReady() const override { return true; }

private:
    /// The device's own wallet.
    static std::int64_t Stored(Currency currency);
    void Set(Currency currency, std::int64_t balance, std::int64_t change);
};

} // namespace tendrio::game
