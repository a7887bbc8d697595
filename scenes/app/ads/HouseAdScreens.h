#pragma once

#include <vector>

#include "platform/scene/Template.h"

namespace tendrio::scenes {

/// The game's ads for itself, each a whole screen.
std::vector<Template> HouseAdTemplates();
/// A developer's card with the state of both ad units.
Template HouseAdDebuggerTemplate();

} // namespace tendrio::scenes
