#pragma once

#include <coroutine>
#include <functional>

/// Runs waiting routines, and work from other threads, on the main thread. The engine drives it.
namespace tendrio::Scheduler {

/// Runs `action` at the start of a later frame, in the order of posting. Any thread may call this.
void Post(std::function<void()> action);

/// Parks a routine until the next frame; `stopping` is set first when it is woken for shutdown instead.
void Park(std::coroutine_handle<> routine, bool& stopping);

void RunPosted();
/// Resumes the routines that were parked before this frame, in the order in which they came.
void ResumeParked();
/// Ends every wait as cancelled, so that no routine is left, and drops what was posted.
void CancelAll();

/// How many routines wait for a frame.
int ParkedCount();

} // namespace tendrio::Scheduler
