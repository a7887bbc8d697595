#pragma once

#include <algorithm>
#include <random>

namespace tendrio::cloud {

/// Pauses between attempts that double with each failure. They are spread out, so that a server that comes back is not
/// met by all its players at once.
class Backoff {
public:
    double NextSeconds() {
        // Not the shared random source, whose draws an outage must not shift.
        static std::minstd_rand spread(std::random_device{}());
        _ceiling = std::clamp(_ceiling * 2, FirstSeconds, LongestSeconds);
        return std::uniform_real_distribution(_ceiling / 2, _ceiling)(spread);
    }

    void Reset() { _ceiling = 0; }

private:
    static constexpr double FirstSeconds = 0.5;
    static constexpr double LongestSeconds = 8;

    double _ceiling = 0;
};

} // namespace tendrio::cloud
