/*
 * Holds suspended routines until a later frame, and posted actions until RunPosted. The action
 * list is shared between threads and guarded by a mutex; the parked routines have no lock and
 * belong to the main thread. CancelAll empties both at shutdown.
 */
#include "platform/async/Scheduler.h"

#include <mutex>
#include <vector>

#include "platform/async/TaskState.h"
#include "platform/async/Time.h"
#include "platform/base/Log.h"
#include "platform/base/ProcessState.h"

namespace tendrio::Scheduler {
namespace {

struct Parked {
    std::coroutine_handle<> routine;
    bool* stopping;
    std::int64_t frame;
};

/// Two lists that swap each frame, so that a steady frame allocates nothing.
struct Routines {
    std::vector<Parked> parked, resuming;
};

std::mutex postedGuard;
std::vector<std::function<void()>> posted;

std::vector<std::function<void()>> TakePosted() {
    // Held only for the swap, so actions run unlocked and may call Post again; what they post
    // waits for the next RunPosted.
    const std::scoped_lock lock(postedGuard);
    return std::exchange(posted, {});
}

bool CancelParked() {
    // Taken out first, as a resumed routine may park again and grow the list.
    const std::vector<Parked> parked = std::exchange(ProcessState<Routines>().parked, {});
    for (const Parked& entry : parked) {
        *entry.stopping = true;
        entry.routine.resume();
    }
    return !parked.empty();
}

} // namespace

void Post(std::function<void()> action) {
    const std::scoped_lock lock(postedGuard);
    posted.push_back(std::move(action));
}

void Park(std::coroutine_handle<> routine, bool& stopping) {
    ProcessState<Routines>().parked.push_back({routine, &stopping, Time::FrameCount()});
}

void RunPosted() {
    for (const auto& action : TakePosted()) Log::Exceptions(action);
}

void ResumeParked() {
    auto& [parked, resuming] = ProcessState<Routines>();
    parked.swap(resuming);
    for (const Parked& entry : resuming) {
        // A routine parked in frame 7 stays until the count is 8.
        if (entry.frame < Time::FrameCount()) {
            entry.routine.resume();
        } else {
            parked.push_back(entry);
        }
    }
    resuming.clear();
}

void CancelAll() {
    // Clean-up code may wait again, but not for ever.
    constexpr int MostRounds = 100;
    int rounds = 0;
    // Sources are cancelled only in a round that found nothing parked.
    while (CancelParked() || detail::CancelAwaitedSources()) {
        if (++rounds < MostRounds) continue;
        Log::Error("A routine keeps waiting after it was cancelled");
        break;
    }
    TakePosted();
}

int ParkedCount() {
    return static_cast<int>(ProcessState<Routines>().parked.size());
}

} // namespace tendrio::Scheduler
