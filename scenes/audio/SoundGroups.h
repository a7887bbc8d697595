#pragma once

#include <vector>

#include "platform/audio/SoundManager.h"

namespace tendrio::scenes {

/// A group for every sound ID, routed into the game's mixer.
std::vector<SoundGroup> SoundGroups();

} // namespace tendrio::scenes
