#pragma once

#include "game/ui/settings/SettingView.h"

namespace tendrio::scenes {

/// "SettingsPanel", inactive, filling the overlay's card.
game::SettingView& AddSettingsPanel(RectTransform& card);
/// An empty place of a button's size on the settings card below `screens`, for the app's feedback button.
RectTransform& FeedbackSlotOf(const GameObject& screens);
/// What stands there instead when there is no server to send feedback to.
void AddOfflineNote(RectTransform& slot);

/// The rows that the settings card shares with the pause card, from `top` down, in design units. The height includes
/// the gap below them.
inline constexpr float AudioControlsHeight = 216;
game::AudioControlsView& AddAudioControls(RectTransform& panel, float top);
game::HapticsRowView& AddHapticsRow(RectTransform& panel, float top);

} // namespace tendrio::scenes
