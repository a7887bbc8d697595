#pragma once

#include <functional>

#include "platform/async/Waits.h"

namespace tendrio::app {

/// Paces one ad unit's reloads: they wait 0, 8, 16 and more seconds of game time, until Reset after a successful load.
class AdLoadContext : public Tracked {
public:
    static constexpr float IncrementDelay = 8;

    AdLoadContext(std::function<void()> loadOperation, CancellationToken token)
        : _loadOperation(std::move(loadOperation)), _token(std::move(token)) {}

    void Initialize() { _loadOperation(); }
    void Load() { Schedule(IncrementDelay * static_cast<float>(_attempts++)); }
    void Reset() { _attempts = 0; }

private:
    Task<> Schedule(float seconds) {
        co_await Delay(seconds, _token);
        _loadOperation();
    }

    std::function<void()> _loadOperation;
    CancellationToken _token;
    int _attempts = 0;
};

} // namespace tendrio::app
