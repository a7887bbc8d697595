#pragma once

#include "game/core/services/IWalletService.h"

namespace tendrio::game {

/// The wallet of a game without the app layer. Its balances live in the device's preferences alone, so all instances
/// share them; they are stored in 32 bits and stop at the top.
class PlayerPrefsWalletService : public IWalletService {
public:
    std::int64_t Get(Currency currency) const override;
    void Add(Currency currency, std::int64_t amount) override;
    bool CanAfford(Currency currency, std::int64_t amount) const override;
    bool TrySpend(Currency currency, std::int64_t amount) override;
    bool IsReady() const override { return true; }

private:
    void Set(Currency currency, std::int64_t balance);
};

} // namespace tendrio::game
