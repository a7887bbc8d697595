#include "platform/base/Notices.h"

#include <algorithm>
#include <mutex>

#include "platform/base/ProcessState.h"

namespace tendrio::Notices {
namespace {

std::mutex guard;
std::vector<std::string> waiting;

/// Posts may come before the engine, from the threads that start it, so they are kept outside the process state; its
/// reset only drops what nobody took.
struct Forgetting {
    ~Forgetting() {
        const std::scoped_lock lock(guard);
        waiting.clear();
    }
};

} // namespace

void Post(std::string text) {
    const std::scoped_lock lock(guard);
    if (std::ranges::find(waiting, text) == waiting.end()) waiting.push_back(std::move(text));
}

std::vector<std::string> Take() {
    ProcessState<Forgetting>();
    const std::scoped_lock lock(guard);
    return std::exchange(waiting, {});
}

} // namespace tendrio::Notices
