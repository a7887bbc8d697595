#pragma once

#include "app/startup/loading/LoadingScreen.h"

namespace tendrio::app {

/// Moves the loading screen's bar on a timer, from its construction on: to 80% over that much of `duration`, where it
/// waits for the work, and then to the end within half a second. It stands still behind the error popup.
class FakeLoadingProgress : public Tracked {
public:
    FakeLoadingProgress(LoadingScreen& screen, float duration, CancellationToken cancellation);

    /// The work is done. Ends when the bar is full.
    Task<> Finish();

private:
    Task<> Run(CancellationToken cancellation);
    void AgeBy(float seconds);
    void Enter(LoadingState state);
    void MoveBar(float seconds);

    Handle<LoadingScreen> _screen;
    float _duration;
    bool _finished = false;
    float _elapsed = 0;
    /// In seconds of the duration.
    float _position = 0;
    LoadingState _state = LoadingState::Normal;
    /// Last, since it starts at once.
    Task<> _operation;
};

} // namespace tendrio::app
