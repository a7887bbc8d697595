#pragma once

#include <chrono>
#include <mutex>
#include <string>

#include "platform/base/Strings.h"
#include "server/Vocabulary.h"

namespace tendrio::server {

/// How often something may be done: at most `burst` at once, and `perSecond` more as time goes by.
struct Rate {
    double burst;
    double perSecond;
};

/// One allowance of a `Rate` for each key (an account, an address). A key that has its whole burst back is
/// forgotten now and then, so the map holds only those that spent some lately. It goes by the steady clock, which
/// neither a changed calendar nor a hand-driven one moves. Any thread may use it.
class Allowances {
public:
    explicit Allowances(Rate rate) : _rate(rate) {}

    /// Spends one of the key's allowance; false, and nothing spent, when none is left.
    bool Take(std::string_view key);
    /// Whether `Take` would spend one now. It spends nothing.
    bool CanTake(std::string_view key);

private:
    using Clock = std::chrono::steady_clock;

    struct Allowance {
        double left;
        Clock::time_point at;
    };

    void ForgetFull(Clock::time_point now);
    /// What the key has left now, at most the burst.
    double LeftAt(std::string_view key, Clock::time_point now) const;

    const Rate _rate;
    std::mutex _mutex;
    StringMap<Allowance> _allowances;
    std::size_t _sizeAfterForgetting = 0;
};

/// Where a connection comes from, as the bounds of an address count it: an IPv4 address, or the /64 network of an
/// IPv6 one, since one subscriber is given a whole /64. Empty for one inside the process.
std::string AddressKey(std::string_view peerAddress);

} // namespace tendrio::server
