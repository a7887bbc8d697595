#pragma once

namespace tendrio::game {

/// Where a run stands. Rewinds, revive flights and star mode all happen within `Playing`.
enum class GameState { Menu = 0, Starting = 1, Playing = 2, Paused = 3, GameOver = 4 };

} // namespace tendrio::game
