#pragma once

#include <functional>
#include <stdexcept>
#include <string_view>

#include "platform/async/Task.h"
#include "platform/scene/Engine.h"

namespace tendrio {

/// Runs the engine without a window, on a clock that moves only when told to; the wall clock moves with it. For tests,
/// the gallery and benchmarks. Objects can be made and stepped without any scene.
class HeadlessHost {
public:
    static constexpr float FrameSeconds = 1.0f / 60;

    HeadlessHost();

    void Start(std::string_view firstScene) { _engine.Start(firstScene); }
    /// While paused the time passes but no frame runs.
    void Step(int frames = 1, float secondsEach = FrameSeconds);
    void Advance(float seconds);
    /// Steps until `condition` holds; false when that much game time was not enough.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, float mostSeconds = 30);

    /// Steps until the task has ended, and gives its outcome.
    template <class T>
    T Await(const Task<T>& task, float mostSeconds = 30) {
        if (!RunUntil([&] { return task.IsDone(); }, mostSeconds))
            throw std::runtime_error("The awaited task never ended");
        return task.Result();
    }

    void SetFocused(bool focused) { _engine.SetFocused(focused); }
    void SetPaused(bool paused) { _engine.SetPaused(paused); }

private:
    Engine _engine;
    double _unspentMilliseconds = 0;
    float _secondsSinceFrame = 0;
};

} // namespace tendrio
