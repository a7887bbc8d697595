#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "protocol/socket/MemoryBudget.h"

namespace tendrio::server {

/// The memory budgets of the whole server and, inside it, of each client address and of the networks that hold it (see
/// `MemoryBudget`): an address's bound, its IPv6 networks' bound at their scale. Listener threads ask for them, and a
/// budget lasts while a connection draws on it.
class AddressMemory {
public:
    AddressMemory(std::size_t perAddress, std::size_t whole)
        : _perAddress(perAddress), _server(protocol::MemoryBudget::Make(whole)) {}

    /// `address` is an `AddressKey`.
    std::shared_ptr<protocol::MemoryBudget> BudgetOf(const std::string& address);

private:
    void ForgetUnused();

    const std::size_t _perAddress;
    const std::shared_ptr<protocol::MemoryBudget> _server;
    std::mutex _mutex;
    std::map<std::string, std::weak_ptr<protocol::MemoryBudget>, std::less<>> _budgets;
    std::size_t _sizeAfterForgetting = 0;
};

} // namespace tendrio::server
