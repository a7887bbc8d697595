#pragma once

#include "framework/core/reflection/EnumNames.h"

namespace tendrio::app {

/// What a build is for. The names appear in remote-configuration keys and in analytics.
enum class BuildEnvironmentType { Release, Development, Playtest, Beta };

constexpr auto NamesOf(BuildEnvironmentType) {
    using enum BuildEnvironmentType;
    return std::to_array<EnumName<BuildEnvironmentType>>(
        {{Release, "Release"}, {Development, "Development"}, {Playtest, "Playtest"}, {Beta, "Beta"}});
}

/// The environment that CMake's TENDRIO_ENVIRONMENT chose.
BuildEnvironmentType BuildEnvironment();

/// While it lives the app runs as another environment, also across restarts: for tests and the gallery.
class [[nodiscard]] BuildEnvironmentOverride {
public:
    explicit BuildEnvironmentOverride(BuildEnvironmentType environment);
    BuildEnvironmentOverride(const BuildEnvironmentOverride&) = delete;
    BuildEnvironmentOverride& operator=(const BuildEnvironmentOverride&) = delete;
    ~BuildEnvironmentOverride();

private:
    BuildEnvironmentType _previous;
};

} // namespace tendrio::app
