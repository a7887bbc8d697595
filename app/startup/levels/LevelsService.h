#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/data/saves/SaveHandler.h"
#include "app/startup/loading/LoadingOperation.h"
#include "framework/injection/DependencyInjector.h"
#include "platform/device/Localization.h"

namespace tendrio {
class Sprite;
}

namespace tendrio::app {

struct LevelDefinition {
    LocalizedString Title;
    std::shared_ptr<Sprite> Icon;
    std::string Scene;
};

struct LevelsServiceSaveData {
    int CurrentIndex = 0;
    int UnlockIndex = 0;

    static void MapFields(auto& self, auto field) {
        field("CurrentIndex", self.CurrentIndex);
        field("UnlockIndex", self.UnlockIndex);
    }
};

/// The list of levels, and the one way into a level's scene: behind the loading screen, through the intermission scene
/// and the backend's start-up, with the scene's save fetched before it wakes.
class LevelsService : public Component, public IBindDependency, public ISaveLoad<LevelsServiceSaveData> {
public:
    struct UnlockMessage {
        int Index = 0;

        const LevelDefinition& GetDefinition() const;
        bool operator==(const UnlockMessage&) const = default;
    };

    struct LoadContext {
        /// None for the current level's.
        std::optional<std::string> Scene;
        /// The nominal length of the progress bar, in seconds.
        float MinDuration = 10;
    };

    std::string IntermissionScene;
    std::vector<LevelDefinition> Definitions;
    int CurrentIndex = 0;
    int UnlockIndex = 0;
    SignalEvent<UnlockMessage> OnUnlock;

    int Count() const { return static_cast<int>(Definitions.size()); }
    const LevelDefinition& GetDefinition(int index) const { return Definitions.at(index); }
    /// Throws std::out_of_range, as do all below that take an index, before they change anything.
    void ValidateIndex(int index) const;
    bool IsLocked(int index) const { return UnlockIndex < index; }
    bool IsUnlocked(int index) const { return !IsLocked(index); }
    void SetCurrent(int index);
    void Unlock(int index);
    void UnlockNext() { Unlock(UnlockIndex + 1); }

    /// Ends once the level runs. Whatever goes wrong is shown in the error popup and tried again; only a call during
    /// another load fails, with `LoadingBusyError`.
    Task<> Load(std::optional<std::string> scene);
    Task<> Load(int index);
    Task<> Reload() { return Load(std::nullopt); }
    /// For the platform gate: goes to the intermission scene, and lets no load bring a level back.
    Task<> LeaveForGood();

    /// Binds the indexes to the global document "levels". The start-up does not, so they begin at 0 in every launch.
    void PrepareUserState();
    void ClearUserState() { _saveHandler.reset(); }

    LevelsServiceSaveData GetSaveData() const override { return {CurrentIndex, UnlockIndex}; }
    void ApplySaveData(LevelsServiceSaveData data) override;
    void BindDependencies() override;

private:
    Task<> LoadTask(LoadContext context, Handle<LoadingScreen> screen, CancellationToken exit);
    Task<SaveDataBlock> FetchSceneData(std::string scene, CancellationToken cancellation);

    CancellationSource _leaving;
    std::optional<SaveHandler> _saveHandler;
};

} // namespace tendrio::app
