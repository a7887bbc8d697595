/*
 * Turns a person's steps into input events on a headless host and reads the outcome back from the
 * screen. Taps, holds and drags come down to Press, MoveTo and Release, which share the finger's
 * last position; these and the keys go through Feed, which runs a frame after each event.
 * ScreenQuery finds the targets and answers what is showing. Launch keeps its launcher, so that
 * Restart can replace the engine and start the same app again on the same data folder.
 */
#include "tests/support/Player.h"

#include <fmt/core.h>

#include "platform/base/Strings.h"
#include "platform/base/WallClock.h"
#include "platform/device/Device.h"
#include "platform/graphics/Screen.h"
#include "platform/graphics/Screenshot.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/controls/ScrollRect.h"
#include "tests/support/ScreenQuery.h"

namespace tendrio {
namespace {

using ScreenQuery::PointToTouch;
using ScreenQuery::Touch;

constexpr int DragFrames = 10;
// Half the frames of a drag, so the same distance goes twice as fast: 200 pixels move 40 a frame
// instead of 20.
constexpr int FlingFrames = 5;
/// Long enough for a list to forget the speed of a drag.
constexpr float RestSeconds = 0.4f;

} // namespace

Player::Player() {
    StartEngine();
}

void Player::StartEngine() {
    _host.emplace();
    Device::Open({.dataFolder = _dataFolder.Path()});
}

// Taken by value because Restart passes `*_launcher` itself, which is assigned to here. The
// install hook has to run before Start, which asks for a scene by its name.
void Player::Launch(Launcher launcher) {
    _launcher = std::move(launcher);
    _launcher->install();
    _host->Start(_launcher->firstScene);
    Step();
}

void Player::Restart(std::chrono::seconds away) {
    const int width = Screen::Width(), height = Screen::Height();
    const Rect safeArea = Screen::SafeArea();
    // The old host goes before the clock moves, so whatever it does on its way out still happens
    // at the time before the absence.
    _host.reset();
    WallClock::Set(WallClock::Now() + away);
    StartEngine();
    Screen::SetSize(width, height);
    Screen::SetSafeArea(safeArea);
    // Without an earlier Launch there is nothing to repeat, and only the engine and the device
    // start anew.
    if (_launcher) Launch(*_launcher);
}

void Player::Restart(Launcher next) {
    _launcher = std::move(next);
    Restart();
}

void Player::WaitUntil(std::string_view what, const std::function<bool()>& condition, float mostSeconds) {
    if (_host->RunUntil(condition, mostSeconds)) return;
    throw PlayError(fmt::format("Waited {} s in vain until {}. The screen says: {}", mostSeconds, what,
                                Join(VisibleTexts(), " | ")));
}

void Player::WaitUntilShowing(std::string_view target, float mostSeconds) {
    WaitUntil(fmt::format("\"{}\" shows", target), [&] { return IsShowing(target); }, mostSeconds);
}

void Player::WaitUntilHidden(std::string_view target, float mostSeconds) {
    WaitUntil(fmt::format("\"{}\" is hidden", target), [&] { return !IsShowing(target); }, mostSeconds);
}

void Player::WaitUntilTappable(std::string_view target, float mostSeconds) {
    // Does without WaitUntil so that the error can give the reason. CanTap is false exactly when
    // WhyNotTappable has one, so there is a value to read after a failed wait.
    if (!_host->RunUntil([&] { return CanTap(target); }, mostSeconds))
        throw PlayError(fmt::format("Waited {} s in vain: {}", mostSeconds, *ScreenQuery::WhyNotTappable(target)));
}

void Player::Tap(std::string_view target, Vector2 fraction) {
    TapAt(PointToTouch(target, Touch::Tap, fraction));
}

void Player::Hold(std::string_view target, float seconds) {
    Press(PointToTouch(target, Touch::Tap, anchor::Center));
    Wait(seconds);
    Release();
}

void Player::Drag(std::string_view target, Vector2 distance) {
    // The distance comes in canvas units and the finger moves in pixels: at a scale factor of 2,
    // 100 units become 200 pixels.
    Slide(PointToTouch(target, Touch::Drag, anchor::Center), distance * Canvas::ScaleFactor(), DragFrames);
    RestAndRelease();
}

void Player::Fling(std::string_view target, Vector2 distance) {
    Slide(PointToTouch(target, Touch::Drag, anchor::Center), distance * Canvas::ScaleFactor(), FlingFrames);
    Release();
}

void Player::Scroll(std::string_view target, float notches) {
    // Fed straight to Input, without a frame, so that the move and the wheel's turn arrive in the
    // same one. PointerLeft then keeps the mouse from hovering over the target in later steps.
    Input::Feed(PointerMoved{PointToTouch(target, Touch::Any, anchor::Center), PointerDevice::Mouse});
    Feed(WheelTurned{{0, notches}});
    Feed(PointerLeft{});
}

void Player::ScrollTo(std::string_view target) {
    const RectTransform& element = RectTransform::Of(Find(target));
    const ScrollRect* list = element.Owner().GetComponentInParent<ScrollRect>();
    if (!list) throw PlayError(fmt::format("\"{}\" is in no scroll view", target));
    const Rect view = list->Rt().ScreenBounds();
    // Screen bounds are already in pixels, so no scale factor applies. The finger moves by what
    // the target lacks to the view's centre: from 200 to 500 it goes up by 300.
    const Vector2 distance = view.Center() - element.ScreenBounds().Center();
    Slide(view.Center(), distance, DragFrames);
    RestAndRelease();
}

void Player::Slide(Vector2 from, Vector2 distance, int frames) {
    Press(from);
    // Each position is worked out from the start, so rounding does not add up and the last one, at
    // 10 / 10, is the full distance. The finger stays down; the caller releases it.
    for (int frame = 1; frame <= frames; ++frame)
        MoveTo(from + distance * (static_cast<float>(frame) / static_cast<float>(frames)));
}

void Player::RestAndRelease() {
    // Without this rest the list would keep the drag's speed and glide on after the release.
    Wait(RestSeconds);
    Release();
}

void Player::Press(Vector2 pixel) {
    Feed(PointerPressed{_finger = pixel, PointerDevice::Touch});
}

void Player::MoveTo(Vector2 pixel) {
    Feed(PointerMoved{_finger = pixel, PointerDevice::Touch});
}

void Player::Release() {
    Feed(PointerReleased{_finger, PointerDevice::Touch});
}

void Player::TapAt(Vector2 pixel) {
    Press(pixel);
    Release();
}

void Player::Type(std::string_view text) {
    if (!Input::TextEntryActive()) throw PlayError(fmt::format("No field is being edited to type \"{}\" into", text));
    Feed(TextTyped{std::string(text)});
}

void Player::TypeInto(std::string_view target, std::string_view text) {
    Tap(target);
    // Selects all the old text so that one Backspace removes it. If the tap opened no field, it is
    // Type that throws, after these keys have been sent.
    PressKey(Key::A, {.control = true});
    PressKey(Key::Backspace);
    Type(text);
}

void Player::PressKey(Key key, KeyModifiers modifiers) {
    KeyDown(key, modifiers);
    KeyUp(key);
}

void Player::KeyDown(Key key, KeyModifiers modifiers) {
    Feed(KeyPressed{key, modifiers});
}

void Player::KeyUp(Key key) {
    Feed(KeyReleased{key});
}

// With a frame for each event, a press and its release never share one. TypeInto thus takes seven
// frames: two each for the tap and the two keys, and one for the text.
void Player::Feed(InputEvent event) {
    Input::Feed(std::move(event));
    Step();
}

GameObject& Player::Find(std::string_view target) const {
    return ScreenQuery::Find(target);
}

bool Player::IsShowing(std::string_view target) const {
    return ScreenQuery::IsShowing(target);
}

bool Player::CanTap(std::string_view target) const {
    return !ScreenQuery::WhyNotTappable(target);
}

std::string Player::TextOf(std::string_view target) const {
    return ScreenQuery::TextOf(target);
}

std::vector<std::string> Player::VisibleTexts() const {
    return ScreenQuery::VisibleTexts();
}

std::vector<std::string> Player::ClippedLabels(std::span<const std::string> names) const {
    return ScreenQuery::ClippedLabels(names);
}

void Player::SaveScreenshot(const std::filesystem::path& file) const {
    Screenshot::Take().SavePng(file);
}

} // namespace tendrio
