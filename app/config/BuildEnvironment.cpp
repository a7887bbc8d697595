#include "app/config/BuildEnvironment.h"

#include <utility>

namespace tendrio::app {
namespace {

// Not process state: an override has to outlast the engine's shutdown.
BuildEnvironmentType current = BuildEnvironmentType::TENDRIO_ENVIRONMENT;

} // namespace

BuildEnvironmentType BuildEnvironment() {
    return current;
}

BuildEnvironmentOverride::BuildEnvironmentOverride(BuildEnvironmentType environment)
    : _previous(std::exchange(current, environment)) {}

BuildEnvironmentOverride::~BuildEnvironmentOverride() {
    current = _previous;
}

} // namespace tendrio::app
