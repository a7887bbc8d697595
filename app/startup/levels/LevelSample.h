#pragma once

#include "app/data/saves/SceneSaveCoordinator.h"

namespace tendrio::app {

class AudioService;

struct LevelSampleProgress {
    int SessionCount = 0;

    static void MapFields(auto& self, auto field) { field("SessionCount", self.SessionCount); }
};

/// The pattern for whatever takes part in a scene's save: it counts the loads of its scene.
class LevelSample : public Component,
                    public IInjectDependency,
                    public ISaveLoad<LevelSampleProgress>,
                    public SceneSaveCoordinator::ISource,
                    public SceneSaveCoordinator::ICallback {
public:
    using ProgressData = LevelSampleProgress;

    std::string SaveID() const override { return "sample"; }
    ProgressData GetSaveData() const override { return _progress; }
    void ApplySaveData(ProgressData data) override { _progress = data; }
    void OnSceneSaveLoaded() override;

    void InjectDependencies() override;

private:
    Handle<AudioService> _audio;
    ProgressData _progress;
};

} // namespace tendrio::app
