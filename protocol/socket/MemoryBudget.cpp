/*
 * Keeps the byte counts of nested groups of connections within their bounds. The budgets made from
 * one `Make` share a `State`, whose single mutex guards the counts of them all and the set of
 * shares. A share that draws asks each budget from its own group outwards for room, which may end
 * heavier shares, and adds its bytes only when all have agreed.
 */
#include "protocol/socket/MemoryBudget.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <set>
#include <utility>

namespace tendrio::protocol {

struct MemoryBudget::State {
    std::mutex mutex;
    // Plain pointers: a share removes itself under the mutex when it is destroyed, so none here
    // outlives its object.
    std::set<MemoryShare*> shares;
};

std::shared_ptr<MemoryBudget> MemoryBudget::Make(std::size_t most) {
    return std::shared_ptr<MemoryBudget>(new MemoryBudget(std::make_shared<State>(), nullptr, most));
}

std::shared_ptr<MemoryBudget> MemoryBudget::Inside(std::size_t most) {
    // The inner group owns the outer one, so the walks along `_outer` stay valid for as long as a
    // share holds its group.
    return std::shared_ptr<MemoryBudget>(new MemoryBudget(_state, shared_from_this(), most));
}

std::size_t MemoryBudget::Bytes() const {
    const std::lock_guard lock(_state->mutex);
    return _bytes;
}

std::size_t MemoryBudget::Weight() const {
    // 1000 bytes on 4 connections weigh 64000, on one 256000, and on 256 or more 1000. The lower
    // limit of 1 avoids a division by zero.
    return _bytes * MostConnectionsWeighed / std::clamp<std::size_t>(_connections, 1, MostConnectionsWeighed);
}

MemoryShare::MemoryShare(std::shared_ptr<MemoryBudget> budget, std::function<void()> end)
    : _budget(std::move(budget)), _end(std::move(end)) {
    const std::lock_guard lock(_budget->_state->mutex);
    _budget->_state->shares.insert(this);
    for (MemoryBudget* group = _budget.get(); group; group = group->_outer.get()) ++group->_connections;
}

MemoryShare::~MemoryShare() {
    const std::lock_guard lock(_budget->_state->mutex);
    Withdraw();
    _budget->_state->shares.erase(this);
}

bool MemoryShare::TryDraw(std::size_t bytes) {
    const std::lock_guard lock(_budget->_state->mutex);
    // Room is made at every level before anything is added, so a refusal leaves no level counted.
    // The lock is held throughout, so nobody else takes the room meanwhile.
    for (MemoryBudget* budget = _budget.get(); budget; budget = budget->_outer.get()) {
        if (!MakeRoom(*budget, bytes)) return false;
    }
    for (MemoryBudget* budget = _budget.get(); budget; budget = budget->_outer.get()) budget->_bytes += bytes;
    _bytes += bytes;
    return true;
}

void MemoryShare::Hold(std::size_t bytes) {
    const std::lock_guard lock(_budget->_state->mutex);
    // Bytes counted after the withdrawal would stay in the budgets for good, since `Withdraw`
    // takes off a share's bytes only once.
    if (_isWithdrawn) return;
    for (MemoryBudget* budget = _budget.get(); budget; budget = budget->_outer.get())
        budget->_bytes = budget->_bytes - _bytes + bytes;
    _bytes = bytes;
}

void MemoryShare::SetEnded() {
    const std::lock_guard lock(_budget->_state->mutex);
    // The bytes still count; this only moves the share ahead of others in its group when
    // `Heaviest` chooses.
    _hasEnded = true;
}

std::size_t MemoryShare::Bytes() const {
    const std::lock_guard lock(_budget->_state->mutex);
    return _bytes;
}

bool MemoryShare::MakeRoom(MemoryBudget& budget, std::size_t bytes) {
    // A draw that could not fit even in an empty budget is refused before anyone is ended for it.
    if (_isWithdrawn || _bytes + bytes > budget._most) return false;
    while (budget._bytes + bytes > budget._most) {
        MemoryShare* heaviest = Heaviest(budget);
        if (heaviest == this || heaviest == nullptr) return false;
        // Withdrawn first, so that the loop sees the room at once and does not pick this share
        // again, however long its connection takes to end.
        heaviest->Withdraw();
        heaviest->_end();
    }
    return true;
}

/// By the weight of each group on its way down from `budget`, then by whether it has ended, then by its own bytes.
MemoryShare* MemoryShare::Heaviest(const MemoryBudget& budget) const {
    // An address inside two networks inside the server's is as deep as groups go; deeper ones would count the same.
    constexpr std::size_t MostDepth = 6;
    using Weight = std::array<std::size_t, MostDepth + 2>;
    MemoryShare* heaviest = nullptr;
    Weight most{};
    std::array<const MemoryBudget*, MostDepth> path{};
    for (MemoryShare* share : _budget->_state->shares) {
        if (share->_isWithdrawn) continue;
        std::size_t depth = 0;
        const MemoryBudget* group = share->_budget.get();
        for (; group && group != &budget; group = group->_outer.get()) {
            if (depth < MostDepth) path[depth++] = group;
        }
        if (!group) continue;
        Weight weight{};
        std::size_t next = 0;
        while (depth > 0) weight[next++] = path[--depth]->Weight();
        weight[next++] = share->_hasEnded ? 1 : 0;
        weight[next] = share->_bytes;
        if (!heaviest || weight > most) {
            heaviest = share;
            most = weight;
        }
    }
    return heaviest;
}

void MemoryShare::Withdraw() {
    // The destructor comes here too, and must not take the same bytes and connection off twice.
    if (std::exchange(_isWithdrawn, true)) return;
    for (MemoryBudget* budget = _budget.get(); budget; budget = budget->_outer.get()) {
        budget->_bytes -= _bytes;
        --budget->_connections;
    }
    _bytes = 0;
}

} // namespace tendrio::protocol
