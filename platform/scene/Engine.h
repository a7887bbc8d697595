#pragma once

#include <string_view>

namespace tendrio {

/// One life of the app, as a host drives it. One exists at a time; destroying it quits in order, ends every routine and
/// resets the process state.
class Engine {
public:
    Engine() = default;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    /// Loads the first scene, between the two hooks around it.
    void Start(std::string_view firstScene);
    /// All of a frame but the drawing.
    void RunFrame(float realSeconds);

    /// What a host calls in place of a frame while the app is paused.
    void Doze();
    /// Between frames: resumes an app that asked for the foreground, and tells the host to bring it to the front.
    bool ServeForegroundRequest();

    void SetFocused(bool focused);
    void SetPaused(bool paused);
};

} // namespace tendrio
