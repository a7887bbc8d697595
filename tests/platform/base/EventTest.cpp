/*
 * Checks what happens to an event's handlers when the set of them changes: during a raise, even by
 * destroying the event, and between raises, when an owner unsubscribes or dies.
 */
#include <gtest/gtest.h>

#include "platform/base/Event.h"

namespace tendrio {
namespace {

struct Listener : Tracked {
    void Hear(int value) { sum += value; }
    int sum = 0;
};

TEST(Event, HandlersMayChangeOrDestroyItMidRaise) {
    auto event = std::make_unique<Event<>>();
    std::string calls;
    Subscription removed;
    // Drops the second handler, adds one and destroys the event, all within the raise: the dropped
    // and the added one stay silent, and the last still runs.
    event->Subscribe([&] {
        removed.Reset();
        event->Subscribe([&] { calls += "added "; });
        event.reset();
        calls += "first ";
    });
    removed = event->SubscribeScoped([&] { calls += "removed "; });
    event->Subscribe([&] { calls += "last"; });
    event->Raise();
    EXPECT_EQ(calls, "first last");
}

TEST(Event, ForgetsAnOwnerThatLeftOrDied) {
    Event<int> event;
    Listener stays, leaves;
    auto dies = std::make_unique<Listener>();
    for (Listener* listener : {&stays, &leaves, dies.get()}) event.Subscribe(*listener, &Listener::Hear);
    const Handle<Listener> handle = *dies;

    event.Unsubscribe(leaves);
    dies.reset();
    event.Raise(5);

    EXPECT_EQ(stays.sum, 5);
    EXPECT_EQ(leaves.sum, 0);
    EXPECT_FALSE(handle);
    EXPECT_THROW(handle->Hear(1), DeadHandleError);
}

} // namespace
} // namespace tendrio
