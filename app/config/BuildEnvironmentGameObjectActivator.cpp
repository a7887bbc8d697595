/*
 * Switches scene objects on or off by the current build environment, entry by entry.
 */
#include "app/config/BuildEnvironmentGameObjectActivator.h"

#include "framework/core/EngineExtensions.h"

namespace tendrio::app {

void BuildEnvironmentGameObjectActivator::Entry::UpdateState() const {
    const bool listed = std::ranges::find(Types, BuildEnvironment()) != Types.end();
    // When both are false the objects are switched on.
    EngineExtensions::SetActive(GameObjects, listed == Activate);
}

void BuildEnvironmentGameObjectActivator::OnFirstFrame() {
    for (const Entry& entry : Entries) entry.UpdateState();
}

} // namespace tendrio::app
