#pragma once

#include "kit/audio/AudioManager.h"

namespace tendrio::game {

/// For the few cards that sound their own buttons. The driver answers all others.
inline void PlayClick() {
    AudioManager::Trigger("sfx_button_click");
}

} // namespace tendrio::game
