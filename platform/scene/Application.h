#pragma once

#include "platform/async/Cancellation.h"
#include "platform/base/Event.h"

namespace tendrio {

/// The moments at which the engine's other parts do their work, in the order of a frame.
enum class FramePhase {
    /// After posted work and scene changes; before routines and components.
    Input,
    /// After the components' late step and before destruction: the last changes to what is drawn.
    Present,
    /// After destruction, just before the host draws.
    End,
};

/// The running app as everything in it sees it. The engine raises its events and the host reads its wishes.
class Application {
public:
    static Application& Get();

    /// Around the building and waking of the first scene.
    Event<> BeforeFirstScene, AfterFirstScene;
    /// These three come after the components have heard.
    Event<bool> FocusChanged, PauseChanged;
    Event<> Quitting;
    /// The last call before the process may be gone, on pause and at the end of quitting: what is unsaved goes to disk.
    Event<> Suspending;
    /// A few times a second while paused, in place of frames.
    Event<> Dozing;

    Event<>& On(FramePhase phase) { return _phases[static_cast<int>(phase)]; }

    /// 0 or less leaves the pace to the display.
    int targetFrameRate = 0;
    bool verticalSync = true;
    /// In hertz, set by the host; 0 when unknown.
    double displayRefreshRate = 0;

    bool IsFocused() const { return _focused; }
    bool IsPaused() const { return _paused; }

    /// The player opened the app from outside. The host brings it to the front and it resumes, even if it was running.
    void RequestForeground() { _foregroundRequested = true; }

    /// The host quits in order after this frame.
    void Quit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }
    /// Cancelled after the quit callbacks and before the objects are destroyed.
    CancellationToken ExitToken() const { return _exit.Token(); }

private:
    friend class Engine;
    Event<> _phases[3];
    CancellationSource _exit;
    bool _focused = true, _paused = false, _quitRequested = false, _foregroundRequested = false;
};

} // namespace tendrio
