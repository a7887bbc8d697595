/*
 * Lists the poses a caller can pick when drawing the player.
 */
#pragma once

namespace tendrio::game {

enum class PlayerPose { Normal, Attached, Stunned, Dead, Sleeping };

} // namespace tendrio::game
