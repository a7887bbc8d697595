#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Files.h"
#include "platform/host/HeadlessHost.h"
#include "platform/input/InputEvent.h"
#include "platform/scene/GameObject.h"
#include "tests/support/PlayError.h"

namespace tendrio {

/// Plays the app as a person would, for tests, the gallery and benchmarks: on the headless host, with a data folder of
/// its own, feeding real input and judging by what is on the screen. Time passes only inside its steps, and is game
/// time.
///
/// Targets are names or paths, as `ScreenQuery.h` describes. A step that a person could not take throws `PlayError`.
/// The engine and the device run from the start, so saves can be prepared, or a screen built by hand, before `Launch`.
class Player {
public:
    struct Launcher {
        /// Registers scenes, resources and hooks. Each restart calls it again.
        std::function<void()> install;
        std::string firstScene;
    };

    Player();

    /// Starts the first scene and runs its first frame.
    void Launch(Launcher launcher);
    /// Quits in order and, after `away` on the calendar, launches again on the same data folder and screen.
    void Restart(std::chrono::seconds away = {});
    /// The same, launching as `next` does from then on.
    void Restart(Launcher next);
    HeadlessHost& Host() { return *_host; }
    const std::filesystem::path& DataPath() const { return _dataFolder.Path(); }

    void Step(int frames = 1) { _host->Step(frames); }
    void Wait(float seconds) { _host->Advance(seconds); }
    /// `what` completes "Waited in vain until ...".
    void WaitUntil(std::string_view what, const std::function<bool()>& condition, float mostSeconds = 30);
    void WaitUntilShowing(std::string_view target, float mostSeconds = 30);
    void WaitUntilHidden(std::string_view target, float mostSeconds = 30);
    void WaitUntilTappable(std::string_view target, float mostSeconds = 30);

    /// Two frames: press and release. `fraction` is the place in the target's rect, from its lower left corner.
    void Tap(std::string_view target, Vector2 fraction = {0.5f, 0.5f});
    void Hold(std::string_view target, float seconds);
    /// From the target's centre, by `distance` in canvas units (y up). The finger rests before it lifts.
    void Drag(std::string_view target, Vector2 distance);
    /// The same, but quick and let go in motion.
    void Fling(std::string_view target, Vector2 distance);
    /// Turns the mouse wheel over the target; negative scrolls down.
    void Scroll(std::string_view target, float notches);
    /// Drags the list that holds the target until the target is in view.
    void ScrollTo(std::string_view target);

    /// The finger itself, in screen pixels and wherever it lands. Each takes a frame.
    void Press(Vector2 pixel);
    void MoveTo(Vector2 pixel);
    void Release();
    void TapAt(Vector2 pixel);

    /// Into the field that is being edited.
    void Type(std::string_view text);
    /// Taps the field and replaces its text.
    void TypeInto(std::string_view target, std::string_view text);
    /// Two frames: down and up.
    void PressKey(Key key, KeyModifiers modifiers = {});
    void KeyDown(Key key, KeyModifiers modifiers = {});
    void KeyUp(Key key);

    GameObject& Find(std::string_view target) const;
    /// The component on or below the target.
    template <class T>
    T& Find(std::string_view target) const {
        T* component = Find(target).GetComponentInChildren<T>(Search::IncludeInactive);
        if (!component) throw PlayError("\"" + std::string(target) + "\" lacks the component asked for");
        return *component;
    }
    bool IsShowing(std::string_view target) const;
    bool CanTap(std::string_view target) const;
    std::string TextOf(std::string_view target) const;
    std::vector<std::string> VisibleTexts() const;
    /// Empty when every label on the screen is whole.
    std::vector<std::string> ClippedLabels(std::span<const std::string> names = {}) const;

    void SaveScreenshot(const std::filesystem::path& file) const;

private:
    void StartEngine();
    void Feed(InputEvent event);
    void Slide(Vector2 from, Vector2 distance, int frames);
    void RestAndRelease();

    TemporaryFolder _dataFolder;
    /// Before the host, so that what it holds outlasts the engine.
    std::optional<Launcher> _launcher;
    std::optional<HeadlessHost> _host;
    Vector2 _finger;
};

} // namespace tendrio
