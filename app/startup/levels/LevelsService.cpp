/*
 * Keeps the current and the unlocked index, and drives the loads. `Load` wraps `LoadTask` in an
 * operation for the loading service and starts a new one after a failure. `LoadTask` goes through
 * the intermission scene and the backend's start-up, then holds the level's scene back until its
 * save is there. Each `LoadTask` also listens to `_leaving`, which `LeaveForGood` cancels.
 */
#include "app/startup/levels/LevelsService.h"

#include "app/analytics/AnalyticsService.h"
#include "app/backend/BackendExtensions.h"
#include "app/backend/BackendService.h"
#include "app/data/saves/SaveService.h"
#include "app/data/saves/SceneSaveCoordinator.h"
#include "app/startup/AsyncRetryContext.h"
#include "app/startup/StageTracking.h"
#include "app/startup/loading/FakeLoadingProgress.h"
#include "app/startup/loading/LoadingService.h"
#include "framework/injection/DependencyLocator.h"
#include "platform/async/Waits.h"
#include "platform/base/ScopeExit.h"
#include "platform/scene/Scenes.h"

namespace tendrio::app {

const LevelDefinition& LevelsService::UnlockMessage::GetDefinition() const {
    return DependencyLocator::Resolve<LevelsService>().GetDefinition(Index);
}

void LevelsService::BindDependencies() {
    DependencyLocator::BindBehaviour(this);
}

void LevelsService::PrepareUserState() {
    _saveHandler = DependencyLocator::Resolve<SaveService>().CreateGlobalHandler(*this, "levels");
}

void LevelsService::ApplySaveData(LevelsServiceSaveData data) {
    // Set directly and not through `SetCurrent` and `Unlock`, so that applying a save sends no
    // unlock event and does not mark the save as changed.
    CurrentIndex = data.CurrentIndex;
    UnlockIndex = data.UnlockIndex;
}

void LevelsService::ValidateIndex(int index) const {
    // With three levels 0 to 2 pass; with none, every index is refused.
    if (index < 0 || index >= Count())
        throw std::out_of_range(fmt::format("Invalid index: {0}, Valid range: (0-{1})", index, Count() - 1));
}

void LevelsService::SetCurrent(int index) {
    ValidateIndex(index);
    CurrentIndex = index;
    OnSaveDirty.Invoke();
}

void LevelsService::Unlock(int index) {
    // Comes before the event is sent: with three levels and `UnlockIndex` at 2, `UnlockNext` asks
    // for 3 and throws with nothing reported.
    ValidateIndex(index);
    DependencyLocator::Resolve<AnalyticsService>().SendLevelUnlockedEvent(index);
    UnlockIndex = index;
    // Sent after the index is set, so that a listener asking `IsUnlocked` gets the new answer.
    OnUnlock.Invoke({index});
    OnSaveDirty.Invoke();
}

Task<> LevelsService::Load(int index) {
    // This overload is no coroutine, so a bad index throws from the call itself and not through
    // the task.
    SetCurrent(index);
    return Load(GetDefinition(index).Scene);
}

Task<> LevelsService::Load(std::optional<std::string> scene) {
    const auto task = [this](const LoadingOperation<LoadContext>& operation, CancellationToken exit) {
        return LoadTask(operation.Context(), operation.LoadingScreen(), exit);
    };
    for (;;) {
        // Asked again for each attempt: if the backend became ready before a "game_load" failed,
        // the next attempt is a "level_switch".
        const std::string id =
            DependencyLocator::Resolve<BackendService>().IsInitialized() ? "level_switch" : "game_load";
        LocalGameError error{};
        try {
            const auto operation = std::make_shared<LoadingOperation<LoadContext>>(id, LoadContext{scene}, task);
            co_return co_await DependencyLocator::Resolve<LoadingService>().Load(operation);
        } catch (const OperationCancelled&) {
            throw;
        } catch (const LoadingBusyError&) {
            // Not retried here, since the failure popup would appear over another load that is
            // still running.
            throw;
        } catch (...) {
            error = BackendExtensions::ToError();
        }
        // C++ allows no `co_await` inside a catch handler, so the error is carried out of it in a
        // variable.
        co_await AsyncRetryContext::HandleError(id, error);
    }
}

Task<> LevelsService::LeaveForGood() {
    // Cancelled first, so that a running load abandons its held-back scene, which would block the
    // load below.
    _leaving.Cancel();
    return Scenes::LoadAsync(IntermissionScene)->Completion();
}

Task<> LevelsService::LoadTask(LoadContext context, Handle<LoadingScreen> screen, CancellationToken exit) {
    const CancellationToken cancellation = CancellationSource::Linked(exit, _leaving.Token()).Token();
    // The bar starts here, so the intermission scene and the backend's start-up count towards its
    // time.
    FakeLoadingProgress progress(*screen, context.MinDuration, cancellation);
    co_await TrackStartupStage("intermission_scene",
                               [&] { return Scenes::LoadAsync(IntermissionScene)->Completion(); });
    co_await DependencyLocator::Resolve<BackendService>().Initialize();
    // `Initialize` takes no token, so a cancellation during it is acted on only here, before the
    // level's scene is requested.
    cancellation.ThrowIfCancellationRequested();

    const std::string scene = context.Scene ? *context.Scene : GetDefinition(CurrentIndex).Scene;
    const auto load = Scenes::LoadAsync(scene);
    load->SetAllowActivation(false);
    // A load that stayed held back would block every later one.
    const Subscription leaving = cancellation.Register([load] { load->Abandon(); });
    // Covers the exits by exception, such as a failed save fetch. It also runs after a successful
    // load.
    const ScopeExit giveUp = [&] { load->Abandon(); };

    std::optional<Task<SaveDataBlock>> save;
    // The scene loads while its save is fetched. The task stays in `save`, so that its result can
    // be read once the scene is active.
    co_await TrackStartupStage("scene_save",
                               [&] { return WithoutResult(save.emplace(FetchSceneData(scene, cancellation))); });
    load->SetAllowActivation(true);
    // The bar runs out while the scene wakes, and the save is handed over when both are done.
    co_await TrackStartupStage("scene_activation", [&] { return WhenAll({load->Completion(), progress.Finish()}); });
    SceneSaveCoordinator::Manager::Get(scene).Load(save->Result());
}

Task<SaveDataBlock> LevelsService::FetchSceneData(std::string scene, CancellationToken cancellation) {
    const auto fetch = [scene](CancellationToken attempt) {
        return DependencyLocator::Resolve<SaveService>().FetchLevelData(scene, attempt);
    };
    co_return (co_await AsyncRetryContext::Invoke("scene_save", fetch, nullptr, cancellation)).Value();
}

} // namespace tendrio::app
