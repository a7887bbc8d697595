/*
 * Checks how coroutine tasks start, resume, fail, time out and get cancelled on the headless
 * host's scheduler. Most tests wrap a wait in a routine that appends "-in", "-done" and "-out" to
 * a shared string, so the string shows both the order of events and how each wait ended.
 */
#include <thread>

#include <gtest/gtest.h>

#include "platform/async/Waits.h"
#include "platform/base/ScopeExit.h"
#include "platform/host/HeadlessHost.h"
#include "tests/main/ExpectedLog.h"

namespace tendrio {
namespace {

Task<> NoteAround(Task<> wait, std::string name, std::string* notes) {
    // Runs however the routine ends, so an "-out" without a "-done" marks a wait that was
    // cancelled or torn down.
    const ScopeExit cleanUp = [&] { *notes += name + "-out "; };
    *notes += name + "-in ";
    co_await wait;
    *notes += name + "-done ";
}

Task<int> FailNextFrame() {
    co_await NextFrame();
    throw std::runtime_error("boom");
}

struct Tasks : testing::Test {
    std::string notes;
    // Declared after the notes, so routines that are unwound with the host can still write to
    // them. It is optional so that a test can end it early.
    std::optional<HeadlessHost> host{std::in_place};
};

TEST_F(Tasks, RunEagerlyAndResumeInStartOrder) {
    NoteAround(Delay(0.1f), "a", &notes);
    NoteAround(DelayRealtime(0.1f), "b", &notes);
    EXPECT_EQ(notes, "a-in b-in ");
    host->Advance(0.2f);
    EXPECT_EQ(notes, "a-in b-in a-done a-out b-done b-out ");
}

TEST_F(Tasks, OnlyScaledDelaysStandStillWithTheTimeScale) {
    Time::SetScale(0);
    const Task<> scaled = Delay(0.1f), real = DelayRealtime(0.1f);
    host->Advance(1);
    EXPECT_FALSE(scaled.IsDone());
    EXPECT_TRUE(real.IsDone());
}

TEST_F(Tasks, NoticeALinkedCancellationAtTheirNextTick) {
    const CancellationSource root;
    // The cancellation passes through two linked sources, both temporaries that are gone after
    // this statement; the token alone has to keep the link.
    const CancellationToken token =
        CancellationSource::Linked(CancellationSource::Linked(root.Token()).Token()).Token();
    const Task<> task = NoteAround(Delay(5, token), "a", &notes);
    root.Cancel();
    // Cancel itself resumes nothing; the waiting routine finds out in the next step.
    EXPECT_EQ(notes, "a-in ");
    host->Step();
    EXPECT_EQ(notes, "a-in a-out ");
    try {
        task.Result();
        FAIL();
    } catch (const OperationCancelled& cancelled) {
        EXPECT_EQ(cancelled.Token(), token);
    }
}

TEST_F(Tasks, ACompletionSourceResumesAllItsAwaitersInline) {
    const CompletionSource<> source;
    NoteAround(source.GetTask(), "a", &notes);
    NoteAround(source.GetTask(), "b", &notes);
    // Both awaiters run to their end inside this call, without a step of the host.
    EXPECT_TRUE(source.TrySetResult());
    EXPECT_EQ(notes, "a-in b-in a-done a-out b-done b-out ");
    EXPECT_FALSE(source.TrySetCancelled());
}

TEST_F(Tasks, OnlyAFailureThatNobodyAwaitsIsLogged) {
    // The failure ends WhenAll on the next frame although the other delay lasts 100 seconds, well
    // within the limit of 1. It reaches the awaiter as an exception and is therefore not logged.
    EXPECT_THROW(host->Await(WhenAll({Delay(100), WithoutResult(FailNextFrame())}), 1), std::runtime_error);
    EXPECT_EQ(LogCount("boom"), 0);
    ExpectLog("runtime_error: boom");
    // The returned task is dropped, so the log is the one place left for its failure.
    FailNextFrame();
    host->Step();
}

TEST_F(Tasks, ATimeOutEndsTheWaitButNotTheTask) {
    const CompletionSource<int> slow, quick;
    EXPECT_THROW(host->Await(WithTimeout(slow.GetTask(), 2)), TimeoutError);
    // The source still accepts a result, which shows that the time-out gave up waiting and did not
    // cancel the task.
    EXPECT_TRUE(slow.TrySetResult(1));

    const Task<int> inTime = WithTimeout(quick.GetTask(), 2);
    // The thread merely posts the work; the result is set when the host runs it during the Await
    // below.
    std::thread([&] { Scheduler::Post([&] { quick.TrySetResult(7); }); }).join();
    EXPECT_EQ(host->Await(inTime), 7);
}

TEST_F(Tasks, ARoutineNeverResumesOnATrackedOwnerThatIsGone) {
    struct Service : Tracked {
        // The assignment writes through `this`. Resuming after the service is destroyed would
        // write to freed memory, so the routine is cancelled instead.
        Task<> Fetch(Task<int> answer) { value = co_await answer; }
        int value = 0;
    };
    const CompletionSource<int> answer;
    auto service = std::make_unique<Service>();
    const Task<> fetch = service->Fetch(answer.GetTask());
    service.reset();
    answer.TrySetResult(1);
    EXPECT_TRUE(fetch.IsCancelled());
}

TEST_F(Tasks, NothingIsPendingAtExit) {
    NoteAround(Delay(100), "a", &notes);
    // The source is gone at once and nobody can complete its task, yet the routine is still
    // unwound when the host ends.
    NoteAround(CompletionSource<>().GetTask(), "b", &notes);
    host.reset();
    EXPECT_EQ(notes, "a-in b-in a-out b-out ");
}

} // namespace
} // namespace tendrio
