#pragma once

#include "game/ui/settings/SettingView.h"

namespace tendrio::scenes {

/// "SettingsPanel", inactive, filling the overlay's card.
game::SettingView& AddSettingsPanel(RectTransform& card);
/// The path, from the settings panel, of an empty place of a button's size, for the app's feedback button.
inline constexpr char FeedbackSlotPath[] = "MainGroup/FeedbackSlot";

/// The rows that the settings card shares with the pause card, from `top` down, in design units. The height includes
/// the gap below them.
inline constexpr float AudioControlsHeight = 216;
game::AudioControlsView& AddAudioControls(RectTransform& panel, float top);
game::HapticsRowView& AddHapticsRow(RectTransform& panel, float top);

} // namespace tendrio::scenes
