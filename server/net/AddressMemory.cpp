/*
 * Finds or makes the nested budgets of an address, from the server's inward, and returns the
 * innermost.
 */
#include "server/net/AddressMemory.h"

#include <ranges>

#include "server/Allowances.h"

namespace tendrio::server {

std::shared_ptr<protocol::MemoryBudget> AddressMemory::BudgetOf(const std::string& address) {
    const std::lock_guard lock(_mutex);
    // Sweeping only after such growth keeps its cost small per call: when 100 entries stay, the
    // next sweep comes at 264.
    if (_budgets.size() >= 2 * _sizeAfterForgetting + 64) ForgetUnused();
    std::shared_ptr<protocol::MemoryBudget> budget = _server;
    // From the widest network in.
    for (const Network& network : NetworksOf(address) | std::views::reverse) {
        std::weak_ptr<protocol::MemoryBudget>& known = _budgets[network.key];
        std::shared_ptr<protocol::MemoryBudget> inner = known.lock();
        // Connections that still draw on a budget share it; an expired one is replaced in its
        // entry.
        if (!inner) {
            inner = budget->Inside(_perAddress * network.scale);
            known = inner;
        }
        budget = std::move(inner);
    }
    return budget;
}

void AddressMemory::ForgetUnused() {
    std::erase_if(_budgets, [](const auto& entry) { return entry.second.expired(); });
    _sizeAfterForgetting = _budgets.size();
}

} // namespace tendrio::server
