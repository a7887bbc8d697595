/*
 * Logs a named start line and, on destruction, the elapsed wall-clock seconds, so a clock change
 * meanwhile shifts the figure.
 */
#include "app/backend/diagnostics/CodeClock.h"

#include "platform/base/Log.h"

namespace tendrio::app {

CodeClock::CodeClock(std::string name) : _name(std::move(name)) {
    Log::Info("Starting Measure for " + _name);
}

CodeClock::~CodeClock() {
    Log::Info("Execution of {0} Took {1}s", _name,
              std::chrono::duration<double>(WallClock::Now() - _timestamp).count());
}

} // namespace tendrio::app
