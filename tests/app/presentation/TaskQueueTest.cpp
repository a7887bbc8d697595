/*
 * Runs the gameplay task queue with tasks that end only when the test says so, and records the
 * order in which they start. A task starts only while there is a consumer, such as an open menu,
 * and no blocker, and after the one before it has ended. The tests open and close these gates,
 * leave the scene and make a task fail, to see that the queue goes on.
 */
#include "app/presentation/tasks/GameplayTaskQueueGates.h"
#include "app/startup/Level.h"
#include "framework/ui/UIMenu.h"
#include "platform/async/Waits.h"
#include "tests/app/presentation/PresentationTest.h"

namespace tendrio::app {
namespace {

class TaskQueue : public PresentationTest {
protected:
    static void BuildScene() {
        GameObject::Create("Level").AddComponent<Level>();
        // Created inactive, so nothing blocks until a test switches it on.
        GameObject::CreateInactive("Blocker").AddComponent<GameplayTaskQueueBlocker>();
        GameObject::Create("Menu").AddComponent<UIMenu>().Rt().Add<GameplayTaskQueueMenuConsumer>();
    }

    /// Writes its name into `started`, and ends with the result.
    CompletionSource<> Enqueue(char name, GameplayTaskScope scope = GameplayTaskScope::Level) {
        // Copies of the source share one state, so ending the returned copy ends the task that the
        // queue awaits.
        const CompletionSource<> end;
        const auto task = std::make_shared<AsyncGameplayTask>([end](CancellationToken) { return end.GetTask(); });
        task->Scope = scope;
        task->OnBegin.Subscribe([this, name] { started += name; });
        task->Enqueue();
        return end;
    }

    GameplayTaskQueueService& queue =
        LaunchService<GameplayTaskQueueService>(scenes::GameplayTaskQueueTemplate(), BuildScene);
    std::string started;
};

TEST_F(TaskQueue, RunsInOrderWhileAMenuShowsAndNothingBlocks) {
    std::vector<std::string> reports;
    const auto listening = queue.OnAdd.Listen(
        [&](const GameplayTaskQueueService::AddReport& report) { reports.push_back(report.ToString()); });
    const auto a = Enqueue('a'), b = Enqueue('b'), c = Enqueue('c');
    EXPECT_EQ(reports, std::vector<std::string>(3, "AddReport { Entry = AsyncGameplayTask }"));
    Step(3);
    // The tasks were reported as added, but with the menu closed there is no consumer and none may
    // start.
    EXPECT_EQ(started, "");
    Find<UIMenu>("Menu").Open();
    Step(3);
    // The next task starts within this call, without a frame in between.
    a.TrySetResult();
    EXPECT_EQ(started, "ab");

    // A blocker does not disturb the running task, which can still end; it holds back the start of
    // the next.
    Find("Blocker").SetActive(true);
    b.TrySetResult();
    Step(3);
    EXPECT_EQ(started, "ab");
    Find("Blocker").SetActive(false);
    Step();
    EXPECT_EQ(started, "abc");

    // The handle is not granted while `c` is running. Once `c` has ended, it counts as the one
    // blocker.
    const auto block = queue.AwaitHandle({});
    Step(3);
    EXPECT_FALSE(block.IsDone());
    c.TrySetResult();
    Step();
    EXPECT_EQ(queue.Blockers.Count(), 1);
    Find<UIMenu>("Menu").Close();
    EXPECT_EQ(queue.Consumers.Count(), 0);
    ExpectLog("Can't Unregister Consumer, Count is 0");
    // Unregistering once too often is logged and must not take the count below zero, or the next
    // consumer would not open the gate.
    queue.Consumers.Unregister();
    EXPECT_FALSE(queue.Consumers.HasItems());
    EXPECT_TRUE(queue.Blockers.IsBlocked());
}

TEST_F(TaskQueue, GoesOnAfterALevelsEndAndAfterAFailure) {
    // Stands in for the menu, which goes with the scene, so the gate stays open after the level is
    // left.
    const auto consumer = queue.Consumers.Handle();
    const auto a = Enqueue('a');
    const auto b = Enqueue('b', GameplayTaskScope::Global);
    // Its result is set before its turn comes, so it ends as soon as it starts.
    Enqueue('c', GameplayTaskScope::Global).TrySetResult();
    // The end of the level ends `a`, although its source was never completed, and the global `b`
    // starts in its place.
    LeaveScene();
    EXPECT_EQ(started, "ab");

    ExpectLog("Gameplay Task Loop Exception on AsyncGameplayTask");
    ExpectLog("out of rope");
    // The failure is logged with the task's name and its message, and `c` starts within the same
    // call.
    b.TrySetException(std::make_exception_ptr(std::runtime_error("out of rope")));
    EXPECT_EQ(started, "abc");
    // Completes the source of `a` late, when the queue has long moved on.
    a.TrySetResult();
}

} // namespace
} // namespace tendrio::app
