#pragma once

#include <cstdint>

#include "game/core/services/Currency.h"
#include "platform/base/Event.h"

namespace tendrio::game {

/// The player's stars and gems. An amount of 0 or less can always be afforded and changes nothing.
class IWalletService {
public:
    virtual ~IWalletService() = default;

    /// Never negative.
    virtual std::int64_t Get(Currency currency) const = 0;
    virtual void Add(Currency currency, std::int64_t amount) = 0;
    virtual bool CanAfford(Currency currency, std::int64_t amount) const = 0;
    /// Takes the whole amount or nothing.
    virtual bool TrySpend(Currency currency, std::int64_t amount) = 0;
    /// Whether the balances are loaded.
    virtual bool IsReady() const = 0;
    /// Passes on what an `Add` made within one write of the device's preferences left owed, once that write is over; a
    /// wallet that keeps everything at once has nothing to do.
    virtual void Settle() {}

    Event<> Changed;
};

} // namespace tendrio::game
