#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace tendrio::protocol {

/// A bound on the bytes that the connections of a group hold of the server's memory: their output that waits, in the
/// process and in the system's send buffers, and the message of theirs that is still arriving. A group lies inside
/// another, as an address inside its networks and they inside the whole server, and a connection's bytes count in its
/// group and in every one around it.
///
/// At a bound, the connections that hold the most of it end: in the heaviest group inside it, and there in the heaviest
/// again, down to the heaviest connection, so that whoever piles up much goes before those beside it who hold little.
/// A group weighs what it holds for each of its connections, counting at most `MostConnectionsWeighed` of them: many
/// players behind one address who each hold little weigh little, however much they hold together, while a network
/// that piles much into a few connections weighs much, and one that spreads a pile over ever more connections is
/// weighed as though it held it on that many. Of one group, connections that have ended while the system still holds
/// their output go first. Connections on any thread draw and give back, under one lock of all the groups of a server.
class MemoryBudget : public std::enable_shared_from_this<MemoryBudget> {
public:
    /// The whole server's.
    static std::shared_ptr<MemoryBudget> Make(std::size_t most);
    /// A group inside this one.
    std::shared_ptr<MemoryBudget> Inside(std::size_t most);

    std::size_t Bytes() const;

    /// A group of more connections weighs as though it had only so many, so that no pile grows lighter for being spread
    /// ever thinner.
    static constexpr std::size_t MostConnectionsWeighed = 256;

    struct State;

private:
    friend class MemoryShare;

    MemoryBudget(std::shared_ptr<State> state, std::shared_ptr<MemoryBudget> outer, std::size_t most)
        : _state(std::move(state)), _outer(std::move(outer)), _most(most) {}

    /// What it holds for each connection, as `MostConnectionsWeighed` times that. Under the state's lock.
    std::size_t Weight() const;

    const std::shared_ptr<State> _state;
    const std::shared_ptr<MemoryBudget> _outer;
    const std::size_t _most;
    /// Under the state's lock.
    std::size_t _bytes = 0;
    /// The connections that draw on it and have not been ended for its room, under the state's lock.
    std::size_t _connections = 0;
};

/// What one connection holds, drawn from its group's budget and given back when it is destroyed.
class MemoryShare {
public:
    /// `end` asks the connection to end when its bytes are needed for others; it runs under the budgets' lock, so it
    /// must do no more than that, as by posting to the connection's thread. What the connection held is given back at
    /// once, and it holds nothing from then on.
    MemoryShare(std::shared_ptr<MemoryBudget> budget, std::function<void()> end);
    MemoryShare(const MemoryShare&) = delete;
    MemoryShare& operator=(const MemoryShare&) = delete;
    ~MemoryShare();

    /// Holds `bytes` more, ending the heaviest connections of a budget that is full. False, and nothing drawn, when
    /// this connection is the heaviest itself, cannot fit at all, or was ended so.
    bool TryDraw(std::size_t bytes);
    /// Holds `bytes` in all, without a look at the bounds: for bytes that were drawn already and only move, as from the
    /// process into the system's buffers, which frame them, or that are given back.
    void Hold(std::size_t bytes);
    /// The connection has ended, and what the system still holds of its output serves nobody.
    void SetEnded();

    std::size_t Bytes() const;

private:
    bool MakeRoom(MemoryBudget& budget, std::size_t bytes);
    MemoryShare* Heaviest(const MemoryBudget& budget) const;
    void Withdraw();

    const std::shared_ptr<MemoryBudget> _budget;
    const std::function<void()> _end;
    /// Under the state's lock.
    std::size_t _bytes = 0;
    bool _hasEnded = false;
    bool _isWithdrawn = false;
};

} // namespace tendrio::protocol
