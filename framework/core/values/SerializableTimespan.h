#pragma once

#include <chrono>
#include <string>

namespace tendrio {

enum class TimespanUnit { Milliseconds, Seconds, Minutes, Hours, Days };

/// A time span as a designer states it: an amount of a unit.
struct SerializableTimespan {
    TimespanUnit Unit = TimespanUnit::Milliseconds;
    double Value = 0;

    static SerializableTimespan FromMilliseconds(double value) { return {TimespanUnit::Milliseconds, value}; }
    static SerializableTimespan FromSeconds(double value) { return {TimespanUnit::Seconds, value}; }
    static SerializableTimespan FromMinutes(double value) { return {TimespanUnit::Minutes, value}; }
    static SerializableTimespan FromHours(double value) { return {TimespanUnit::Hours, value}; }
    static SerializableTimespan FromDays(double value) { return {TimespanUnit::Days, value}; }
    /// In the largest unit of which the span holds at least one.
    static SerializableTimespan FromTimeSpan(std::chrono::duration<double, std::milli> span);

    /// Throws for an amount that is not a number or too large, and for an unknown unit.
    std::chrono::milliseconds Span() const;
    operator std::chrono::milliseconds() const { return Span(); }
    /// "(12 Hours)"
    std::string ToString() const;

    bool operator==(const SerializableTimespan&) const = default;
};

} // namespace tendrio
