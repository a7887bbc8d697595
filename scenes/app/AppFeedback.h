#pragma once

namespace tendrio {
class RectTransform;
}
namespace tendrio::app {
class UserFeedbackPopup;
}

namespace tendrio::scenes {

app::UserFeedbackPopup& AddUserFeedbackPopup(RectTransform& canvas);
/// Fills the slot with a button that opens that popup. Its scene needs a dependency hook.
void AddFeedbackButton(RectTransform& slot);

} // namespace tendrio::scenes
