#pragma once

#include "app/config/BuildEnvironment.h"
#include "platform/scene/GameObject.h"

namespace tendrio::app {

/// Switches objects on or off by the build's environment, once, on its first frame. Later entries overrule earlier
/// ones.
class BuildEnvironmentGameObjectActivator : public Component {
public:
    /// The objects are set to `Activate` in the listed environments, and to the opposite in all others.
    struct Entry {
        std::vector<BuildEnvironmentType> Types;
        std::vector<Handle<GameObject>> GameObjects;
        bool Activate = false;

        void UpdateState() const;
    };

    std::vector<Entry> Entries;

private:
    void OnFirstFrame() override;
};

} // namespace tendrio::app
