/*
 * Reports each step reached to one handler shared by the whole process, and does nothing while
 * none is set.
 */
#include "platform/base/FaultPoint.h"

#include <utility>

namespace tendrio {
namespace {

std::function<void(std::string_view)>& Handler() {
    // Made at first use, so it exists however early a call comes.
    static std::function<void(std::string_view)> handler;
    return handler;
}

} // namespace

void FaultPoint::SetHandler(std::function<void(std::string_view)> handler) {
    Handler() = std::move(handler);
}

void FaultPoint::Reach(std::string_view step) {
    if (const auto& handler = Handler()) handler(step);
}

} // namespace tendrio
