#pragma once

#include "platform/async/Task.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Label.h"

namespace tendrio {

/// The frame of one house ad on the screen: its countdown and its ways out. It keeps the pointer and the keys from
/// the game below. Escape closes it like the close button.
class HouseAdView final : public Component {
public:
    struct Widgets {
        Handle<CanvasGroup> group;
        Handle<Button> closeButton, continueButton;
        Handle<Label> seconds;
        Handle<Image> ring;
        /// The first is up while the seconds run, with one of the two captions; the last once the reward is earned.
        Handle<GameObject> countdown, rewardCaption, plainCaption, earned;
    };

    explicit HouseAdView(Widgets widgets) : _widgets(std::move(widgets)) {}

    /// Answers true when the time is up, and false when the player closes the ad before. Minimised time is not counted.
    Task<bool> RunCountdown(float seconds, bool rewarded);
    /// Tells the player that the reward is theirs, and waits until they leave.
    Task<> AwaitClose();
    /// Gives the input back and destroys the ad.
    void Dismiss();

private:
    void OnCreate() override;
    void OnFrame() override;
    void Close() { _closed = true; }

    Widgets _widgets;
    bool _closed = false;
};

} // namespace tendrio
