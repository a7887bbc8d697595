/*
 * Keeps the registered resets as a stack and runs them until none is left.
 */
#include "platform/base/ProcessState.h"

#include <vector>

namespace tendrio {
namespace {

std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}

} // namespace

void detail::OnProcessReset(void (*reset)()) {
    Resets().push_back(reset);
}

void ResetProcessState() {
    while (!Resets().empty()) {
        const auto reset = Resets().back();
        // Removed before it runs, since a reset may register others.
        Resets().pop_back();
        reset();
    }
}

} // namespace tendrio
