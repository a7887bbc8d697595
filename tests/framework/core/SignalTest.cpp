/*
 * Tests signals, reusable cancellation and the success-or-error results that wrap tasks. Most
 * signal tests share a fixture with a host, one signal and a counter whose total shows which
 * raises arrived. Amounts such as 1, 10 and 100 are chosen so that a wrong delivery would show in
 * the sum. The remaining tests need no host and use their types directly.
 */
#include <gmock/gmock.h>

#include "framework/core/Response.h"
#include "framework/core/async/CancellationTokenRecycler.h"
#include "framework/core/signals/SignalEventExtensions.h"
#include "platform/host/HeadlessHost.h"
#include "platform/scene/GameObject.h"

namespace tendrio {
namespace {

struct Counter : Component {
    void Add(int amount) { total += amount; }
    int total = 0;
};

struct Signals : testing::Test {
    HeadlessHost host;
    SignalEvent<int> signal;
    // Created inactive, so the component never wakes. It comes after the host in the fixture, so
    // the host exists before any object is made.
    Counter& counter = GameObject::CreateInactive("Counter").AddComponent<Counter>();
};

TEST_F(Signals, AFreshDelegateRemovesOneEqualHandler) {
    signal.Register({counter, &Counter::Add});
    signal.Register({counter, &Counter::Add});
    // Delegates match by target and method, so a newly made one finds its equal. One of the two
    // registrations stays, and the total is 5, not 10 or 0.
    signal.Unregister({counter, &Counter::Add});
    signal.Invoke(5);
    EXPECT_EQ(counter.total, 5);
}

TEST_F(Signals, AOneShotRunsOnceEvenWhenAnEarlierHandlerRaisesAgain) {
    signal.Register([&](int value) {
        // The nested raise of 10 reaches the one-shot first and uses it up. When the outer raise
        // of 1 gets to it, it must not run again, so the total stays at 10 and not 11.
        if (value == 1) signal.Invoke(10);
    });
    signal.RegisterOnce({counter, &Counter::Add});
    signal.Invoke(1);
    signal.Invoke(100);
    EXPECT_EQ(counter.total, 10);
}

TEST_F(Signals, AHookForwardsUntilUnhooked) {
    SignalEvent<int> source;
    signal.Register({counter, &Counter::Add});
    signal.Hook(source);
    source.Invoke(1);
    signal.UnHook(source);
    source.Invoke(10);
    EXPECT_EQ(counter.total, 1);
}

TEST_F(Signals, AnOwnerThatNeverWokeStillEndsItsSubscription) {
    int heard = 0;
    signal.AutoRegister([&](int) { ++heard; }, counter);
    // Without an owner nothing is subscribed: otherwise the first raise alone would bring heard to
    // 101.
    signal.AutoRegister([&](int) { heard += 100; }, nullptr);
    signal.Invoke(0);
    counter.Owner().Destroy();
    // Destroy takes effect in the step, which has to come before the second raise.
    host.Step();
    signal.Invoke(0);
    EXPECT_EQ(heard, 1);
}

TEST_F(Signals, AWaitEndsOnTheFirstRaiseThatPassesOrOnItsOwnToken) {
    const CancellationSource cancellation;
    // Both waits listen from the moment they are called. The value 1 fails the test for even
    // numbers, 4 ends the wait, and 6 comes too late to change the result.
    const Task<int> even = AwaitSignal(signal, [](int value) { return value % 2 == 0; }, {});
    const Task<int> abandoned = AwaitSignal(signal, cancellation.Token());
    cancellation.Cancel();
    for (const int value : {1, 4, 6}) signal.Invoke(value);
    EXPECT_EQ(even.Result(), 4);
    EXPECT_TRUE(abandoned.IsCancelled());
    // A cancelled task becomes an error response that still can be told from other failures.
    EXPECT_TRUE(IsCancellation(AsResponse(abandoned).Result().Error()));
}

TEST(CancellationTokenRecycler, ANewLeaseCancelsOnlyOneThatStillRuns) {
    const CancellationSource link;
    CancellationTokenRecycler recycler(link.Token());
    // The lease is a temporary that ends with this statement, so its source was not cancelled and
    // serves again. That is why the next lease has an equal token.
    const CancellationToken ended = recycler.Lease().Token();
    auto running = recycler.Lease();
    EXPECT_EQ(running.Token(), ended);

    const auto next = recycler.Lease();
    EXPECT_TRUE(running.Token().IsCancellationRequested());
    // This lease was already replaced, so disposing of it must leave next as the current one.
    // Clean then still finds next running and cancels it.
    running.Dispose();
    recycler.Clean();
    EXPECT_TRUE(next.Token().IsCancellationRequested());

    link.Cancel();
    // Once the linked token is cancelled, a token taken later is cancelled from the start.
    EXPECT_TRUE(recycler.Take().IsCancellationRequested());
}

TEST(Response, FalseNeverBecomesASuccess) {
    enum class Fault { Unknown, Timeout };
    EXPECT_TRUE(Response<Fault>(true).IsSuccess());
    EXPECT_TRUE(Response<Fault>(Fault::Unknown).IsError());
    // A bare false says that something failed but not which Fault, so it is refused. Response<>
    // names no error type and accepts it.
    EXPECT_THROW(Response<Fault>(false), std::invalid_argument);
    EXPECT_TRUE(Response<>(false).IsError());
    EXPECT_EQ((Response<int, Fault>(7).Value()), 7);

    // A default response is a success, and its error holds the enumeration's zero value.
    const Response<Fault> made;
    EXPECT_TRUE(made.IsSuccess() && !made.IsError() && made.Error() == Fault::Unknown);
    const Response<Fault> timedOut = Fault::Timeout;
    EXPECT_TRUE(timedOut.IsError() && !timedOut.IsSuccess() && timedOut.Error() == Fault::Timeout);
    // Nothing ties the type to the error.
    const Response<Fault> kept(ResponseType::Success, Fault::Timeout);
    EXPECT_TRUE(kept.IsSuccess() && kept.Error() == Fault::Timeout);
    EXPECT_THAT([] { Response<Fault>(false); }, testing::ThrowsMessage<std::invalid_argument>(
                                                    "Can't Implicitly Convert False Boolean To Success<TError>"));
    const Response<std::string, Fault> failed = Fault::Timeout;
    // The value of a failed response can be read and is a default one, here an empty string.
    EXPECT_TRUE(failed.IsError() && failed.Value().empty());
}

TEST(Response, AsResponseKeepsTheTasksOwnException) {
    const auto thrown = std::make_exception_ptr(std::runtime_error("lost"));
    // The exception is a parameter and not a capture, because a coroutine copies its parameters
    // into its frame while captures stay in the lambda object.
    const auto failing = [](std::exception_ptr fault) -> Task<int> {
        std::rethrow_exception(fault);
        // Never reached, but it makes the lambda a coroutine. Without it the throw would leave the
        // call itself and AsResponse would get no task.
        co_return 1;
    };
    const auto answered = [](int value) -> Task<int> { co_return value; };

    const Response<int, std::exception_ptr> failed = AsResponse(failing(thrown)).Result();
    EXPECT_TRUE(failed.IsError());
    // Equal pointers mean the very same exception object, not a copy or a wrapper.
    EXPECT_EQ(failed.Error(), thrown);
    EXPECT_EQ(failed.Value(), 0);
    // A task that has already ended answers at once.
    const auto succeeded = AsResponse(answered(5)).Result();
    EXPECT_TRUE(succeeded.IsSuccess() && succeeded.Value() == 5 && !succeeded.Error());
}

} // namespace
} // namespace tendrio
