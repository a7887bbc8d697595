#include "game/ui/root/areas/ProfileScreens.h"

#include "game/core/services/AnalyticsVocabulary.h"

namespace tendrio::game {

ProfileScreens::ProfileScreens(Stage& stage, BoardScreens& boards)
    : _stage(stage), _boards(boards), _usernamePromptSource(AnalyticsScreens::MainMenu) {}

} // namespace tendrio::game
