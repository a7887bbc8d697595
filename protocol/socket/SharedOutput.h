#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace tendrio::protocol {

/// The output that waits for a group of connections, such as all of one client address's, in the process and in the
/// system's send buffers, and the most that it may reach. Connections on any thread add to it and take from it.
class SharedOutput {
public:
    explicit SharedOutput(std::size_t most) : _most(most) {}

    /// False, and nothing added, when that would take it past its most.
    bool TryAdd(std::size_t bytes) {
        std::size_t held = _bytes.load();
        do {
            if (bytes > _most || held > _most - bytes) return false;
        } while (!_bytes.compare_exchange_weak(held, held + bytes));
        return true;
    }

    /// For bytes that were counted already and only move, as from the process into the system's buffers, which frame
    /// them: the bound is not checked again.
    void Change(std::int64_t bytes) { _bytes += static_cast<std::size_t>(bytes); }

    std::size_t Bytes() const { return _bytes.load(); }

private:
    const std::size_t _most;
    std::atomic<std::size_t> _bytes = 0;
};

} // namespace tendrio::protocol
