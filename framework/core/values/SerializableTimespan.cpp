#include "framework/core/values/SerializableTimespan.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include <fmt/core.h>

namespace tendrio {
namespace {

struct UnitInfo {
    const char* name;
    double milliseconds;
};
constexpr std::array<UnitInfo, 5> Units{
    {{"Milliseconds", 1}, {"Seconds", 1'000}, {"Minutes", 60'000}, {"Hours", 3'600'000}, {"Days", 86'400'000}}};

const UnitInfo& InfoOf(TimespanUnit unit) {
    const int index = static_cast<int>(unit);
    if (index < 0 || index >= std::ssize(Units))
        throw std::invalid_argument(fmt::format("Unknown Time Unit ({0})", index));
    return Units[index];
}

} // namespace

SerializableTimespan SerializableTimespan::FromTimeSpan(std::chrono::duration<double, std::milli> span) {
    std::size_t unit = Units.size() - 1;
    while (unit > 0 && span.count() < Units[unit].milliseconds) --unit;
    return {static_cast<TimespanUnit>(unit), span.count() / Units[unit].milliseconds};
}

std::chrono::milliseconds SerializableTimespan::Span() const {
    constexpr double Longest = 922'337'203'685'477;
    const double milliseconds = std::round(Value * InfoOf(Unit).milliseconds);
    if (std::isnan(milliseconds)) throw std::invalid_argument("A Time Span Must be a Number");
    if (std::abs(milliseconds) > Longest) throw std::overflow_error("The Time Span is Too Long");
    return std::chrono::milliseconds(static_cast<std::int64_t>(milliseconds));
}

std::string SerializableTimespan::ToString() const {
    return fmt::format("({0} {1})", Value, InfoOf(Unit).name);
}

} // namespace tendrio
