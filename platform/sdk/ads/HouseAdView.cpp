/*
 * Shows one house ad and notes when the player wants out. OnFrame fades it in and watches for
 * Escape, while the countdown and the wait for closing are coroutines that look once a frame at
 * the flag set by Escape and both buttons. The flag is not reset, so a closed view stays closed.
 */
#include "platform/sdk/ads/HouseAdView.h"

#include <cmath>

#include "platform/async/Waits.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"

namespace tendrio {
namespace {

constexpr float FadeInSeconds = 0.2f;
/// The frame after a restore is as long as the window was minimised.
constexpr float LongestFrame = 0.25f;

float WatchedThisFrame() {
    return std::min(Time::UnscaledDeltaTime(), LongestFrame);
}

} // namespace

void HouseAdView::OnCreate() {
    _widgets.group->SetAlpha(0);
    _widgets.closeButton->OnClick.Subscribe(*this, &HouseAdView::Close);
    _widgets.continueButton->OnClick.Subscribe(*this, &HouseAdView::Close);
}

void HouseAdView::OnFrame() {
    _widgets.group->SetAlpha(_widgets.group->Alpha() + WatchedThisFrame() / FadeInSeconds);
    for (const Keystroke& stroke : Input::Keystrokes()) {
        const auto* press = std::get_if<KeyPressed>(&stroke);
        if (press && press->key == Key::Escape) Close();
    }
}

Task<bool> HouseAdView::RunCountdown(float seconds, bool rewarded) {
    _widgets.rewardCaption->SetActive(rewarded);
    _widgets.plainCaption->SetActive(!rewarded);
    // With 6 seconds and a frame of 0.25, left falls to 5.75, shown as 6 with the ring at about
    // 0.96. The flag is read only while time is left, so a close during the last wait still counts
    // as watched.
    for (float left = seconds; left > 0; left -= WatchedThisFrame()) {
        if (_closed) co_return false;
        _widgets.seconds->SetText(std::to_string(static_cast<int>(std::ceil(left))));
        _widgets.ring->SetFillAmount(left / seconds);
        co_await NextFrame(DestroyToken());
    }
    co_return true;
}

Task<> HouseAdView::AwaitClose() {
    _widgets.countdown->SetActive(false);
    _widgets.earned->SetActive(true);
    while (!_closed) co_await NextFrame(DestroyToken());
}

void HouseAdView::Dismiss() {
    SetActive(false);
    Owner().Destroy();
}

} // namespace tendrio
