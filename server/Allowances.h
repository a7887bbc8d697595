#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/Strings.h"
#include "server/Vocabulary.h"

namespace tendrio::server {

/// How often something may be done: at most `burst` at once, and `perSecond` more as time goes by.
struct Rate {
    double burst;
    double perSecond;
};

/// What the keys of an `Allowances` are.
enum class Keys {
    /// Each stands for itself, as an account does.
    Plain,
    /// Each is an `AddressKey`, and spends of its own allowance and of each of its networks', at their scale.
    Addresses,
};

/// One allowance of a `Rate` for each key (an account, an address, a network). A key that has its whole burst back is
/// forgotten now and then, so the map holds only those that spent some lately. It goes by the steady clock, which
/// neither a changed calendar nor a hand-driven one moves. Any thread may use it.
class Allowances {
public:
    explicit Allowances(Rate rate, Keys keys = Keys::Plain) : _rate(rate), _keys(keys) {}

    /// Spends `count` of the key's allowance, and of each of its networks'; false, and nothing spent, when one of them
    /// has not that much left.
    bool Take(std::string_view key, double count = 1);
    /// Whether `Take` would spend that much now. It spends nothing.
    bool CanTake(std::string_view key, double count = 1);

private:
    using Clock = std::chrono::steady_clock;

    struct Allowance {
        double left;
        Clock::time_point at;
        double scale;
    };

    struct Spender {
        std::string key;
        double scale;
    };

    std::vector<Spender> SpendersOf(std::string_view key) const;
    bool CanTakeAll(const std::vector<Spender>& spenders, double count, Clock::time_point now) const;
    void ForgetFull(Clock::time_point now);
    /// What the key has left now, at most its burst.
    double LeftAt(std::string_view key, double scale, Clock::time_point now) const;

    const Rate _rate;
    const Keys _keys;
    std::mutex _mutex;
    StringMap<Allowance> _allowances;
    std::size_t _sizeAfterForgetting = 0;
};

/// Where a connection comes from, as the bounds of an address count it: an IPv4 address, or the /64 network of an
/// IPv6 one, since one subscriber is given a whole /64. A 6to4 address (2002::/16) is the IPv4 address that it
/// carries. Empty for one inside the process.
std::string AddressKey(std::string_view peerAddress);

/// One of the networks that an address belongs to, and how many times an address's bound all of its addresses share.
struct Network {
    std::string key;
    std::size_t scale;
};

/// The /56 of an IPv6 address holds twice an address's bound and its /48 four times: a subscriber is commonly given a
/// /56, and anyone may have a /48 from a tunnel broker, so one /48 holds about a quarter of the connections.
inline constexpr std::size_t Scale56 = 2;
inline constexpr std::size_t Scale48 = 4;

/// The address itself at scale 1, and for an IPv6 /64 also its /56 and /48 at theirs. `addressKey` is an `AddressKey`.
std::vector<Network> NetworksOf(std::string_view addressKey);

} // namespace tendrio::server
