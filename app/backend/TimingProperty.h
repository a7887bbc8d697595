#pragma once

#include <chrono>
#include <optional>

#include "app/data/saves/PlayTimer.h"
#include "framework/core/IReference.h"
#include "platform/base/WallClock.h"

namespace tendrio::app {

class BackendService;

/// The app's clock, its periodic tick and the player's play time.
class TimingProperty : public IReference<BackendService> {
public:
    class TickProperty {
    public:
        /// In scaled seconds.
        float Duration = 30;
        SignalEvent<> OnPerform;

        /// At most one tick a frame; the remainder carries over.
        void Update();
        /// Calls it now, and at every tick.
        void Register(const Delegate<void()>& callback);

    private:
        float _timer = 0;
    };

    TickProperty Tick;
    /// The debug menu's way into the future.
    std::chrono::milliseconds TimeOffset{};

    UtcTime UtcNow() const { return WallClock::Now() + TimeOffset; }
    /// The start of the UTC day that is `days` after today.
    UtcTime GetMidnightExpirationDate(int days) const;
    bool IsExpired(UtcTime timestamp) const { return UtcNow() > timestamp; }
    std::chrono::milliseconds CalculateLifetime(UtcTime expiration) const { return expiration - UtcNow(); }

    /// Empty until the player is prepared.
    const Handle<app::PlayTimer>& PlayTimer() const { return _playTimer; }
    void PrepareUserState();
    void ClearUserState();

    void SetReference(BackendService& owner) override { _service = &owner; }

private:
    BackendService* _service = nullptr;
    Handle<app::PlayTimer> _playTimer;
    std::optional<SaveHandler> _playTimerSaveHandler;
};

} // namespace tendrio::app
