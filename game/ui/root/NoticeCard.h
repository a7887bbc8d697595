#pragma once

#include <deque>
#include <string>

#include "platform/base/Notices.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Label.h"

namespace tendrio::game {

/// The words of the game's string table for a notice, with its file filled in.
std::string WordsOf(const Notice& notice);

/// Where the game runs without the app, the card that tells the player of what they must hear of, one notice after
/// another, each until it is dismissed. The game goes on beneath it.
class NoticeCard final : public UiComponent {
public:
    struct Widgets {
        /// The element that is shown and hidden.
        Handle<GameObject> shown;
        Handle<Label> message;
        Handle<Button> accept;
    };

    explicit NoticeCard(Widgets widgets) : _widgets(std::move(widgets)) {}

    const std::deque<Notice>& Waiting() const { return _waiting; }

private:
    void OnCreate() override;
    void OnFrame() override;
    void Dismiss();
    void Present();

    Widgets _widgets;
    /// The first is on the screen.
    std::deque<Notice> _waiting;
};

} // namespace tendrio::game
