#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include <fmt/core.h>

#include "platform/base/Event.h"

namespace tendrio {

enum class LogLevel { Info, Warning, Error, Exception };

/// The process's log. Patterns are fmt's (`{}` or `{0}`); a lone text is logged as it is. Any thread may write.
namespace Log {

void Write(LogLevel level, std::string_view message);

inline void Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
inline void Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
inline void Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

template <class First, class... Rest>
void Info(fmt::format_string<const First&, const Rest&...> pattern, const First& first, const Rest&... rest) {
    Info(fmt::format(pattern, first, rest...));
}
template <class First, class... Rest>
void Warning(fmt::format_string<const First&, const Rest&...> pattern, const First& first, const Rest&... rest) {
    Warning(fmt::format(pattern, first, rest...));
}
template <class First, class... Rest>
void Error(fmt::format_string<const First&, const Rest&...> pattern, const First& first, const Rest&... rest) {
    Error(fmt::format(pattern, first, rest...));
}

/// Logs "Type: message"; inside a catch block the argument can be left out.
void Exception(const std::exception_ptr& error = std::current_exception());

/// Runs `action` and logs what it throws.
template <class F>
void Exceptions(F&& action) {
    try {
        action();
    } catch (...) {
        Exception();
    }
}

/// Raised for each message that the main thread writes, and not again for what a handler writes.
Event<LogLevel, std::string_view>& MessageLogged();

/// Replaces the printing to the standard error stream; an empty printer brings it back. Printers are called for every
/// thread's messages, one at a time.
using Printer = std::function<void(LogLevel, std::string_view)>;
Printer SetPrinter(Printer printer);

} // namespace Log

/// What an exception says of itself.
std::string MessageOf(const std::exception_ptr& error = std::current_exception());

} // namespace tendrio
