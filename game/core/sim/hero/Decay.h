#pragma once

#include <cmath>

namespace tendrio::game {

/// Exponential decay. Steps are all of one length, so it remembers its last answer instead of raising to a power.
class Decay {
public:
    explicit Decay(float keptPerPeriod) : _keptPerPeriod(keptPerPeriod) {}

    /// The share that is left after this many periods.
    float KeptAfter(float periods) {
        if (periods != _periods) {
            _periods = periods;
            _kept = std::pow(_keptPerPeriod, periods);
        }
        return _kept;
    }

private:
    float _keptPerPeriod;
    float _periods = 0;
    float _kept = 1;
};

} // namespace tendrio::game
