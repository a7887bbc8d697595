#pragma once

namespace tendrio::game {

/// The tier of a whole run. `Hard` scales the tuning by its `hardMode` factors. The numbers are stored in ghosts.
enum class GameplayDifficulty { Standard = 0, Hard = 1 };

} // namespace tendrio::game
