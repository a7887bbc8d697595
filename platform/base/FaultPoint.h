#pragma once

#include <functional>
#include <string_view>

namespace tendrio {

/// Named steps of the game's bookkeeping, and of its files, where a test may end the process, so that a kill is tried
/// at each step in turn rather than at a moment that timing happens to give. Without a handler, reaching one does
/// nothing.
class FaultPoint {
public:
    /// For the whole process; the handler is told the name of each step that is reached.
    static void SetHandler(std::function<void(std::string_view)> handler);
    static void Reach(std::string_view step);
};

} // namespace tendrio
