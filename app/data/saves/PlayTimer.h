#pragma once

#include <chrono>

#include "app/data/saves/SaveHandler.h"

namespace tendrio::app {

struct PlayTimerSaveData {
    double Timer = 0;

    static void MapFields(auto& self, auto field) { field("Timer", self.Timer); }
};

/// Counts the player's seconds in the app over all launches. It is saved when the app is paused and when it quits.
class PlayTimer : public Component, public ISaveLoad<PlayTimerSaveData> {
public:
    bool IsOn() const { return _isOn; }
    double Timer() const { return _timer; }
    std::chrono::duration<double> TimeSpan() const { return std::chrono::duration<double>(_timer); }

    void Begin() { _isOn = true; }
    void Stop();
    void Save();

    PlayTimerSaveData GetSaveData() const override { return {_timer}; }
    void ApplySaveData(PlayTimerSaveData data) override { _timer = data.Timer; }

private:
    void OnFrame() override;
    void OnPause(bool paused) override;
    void OnQuit() override { Save(); }

    bool _isOn = false;
    double _timer = 0;
};

} // namespace tendrio::app
