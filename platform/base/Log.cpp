/*
 * Puts every message through Write, which prints it under one lock, to the installed printer or
 * else to stderr, and then raises an event if the main thread wrote it. Exceptions are first
 * rethrown to learn their type and text, and then take the same path.
 */
#include "platform/base/Log.h"

#include <array>
#include <cstdio>
#include <mutex>
#include <thread>

#include "platform/base/ScopeExit.h"
#include "platform/base/TypeName.h"

namespace tendrio {
namespace {

const std::thread::id MainThread = std::this_thread::get_id();
// Recursive, because a printer that logs comes back to Print on the thread that already holds the
// lock.
std::recursive_mutex printing;
Log::Printer currentPrinter;

void Print(LogLevel level, std::string_view message) {
    constexpr std::array Prefixes{"", "warning: ", "error: ", "exception: "};
    const std::scoped_lock lock(printing);
    if (currentPrinter) return currentPrinter(level, message);
    std::fputs(fmt::format("{}{}\n", Prefixes[static_cast<int>(level)], message).c_str(), stderr);
}

} // namespace

void Log::Write(LogLevel level, std::string_view message) {
    // Needs no lock: the thread test comes first, so only the main thread reads or writes it.
    static bool raising = false;
    Print(level, message);
    if (std::this_thread::get_id() != MainThread || raising) return;
    raising = true;
    // Clears the flag even when a handler throws; otherwise no later message would be raised.
    const ScopeExit done = [] { raising = false; };
    MessageLogged().Raise(level, message);
}

void Log::Exception(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& known) {
        Write(LogLevel::Exception, TypeName(typeid(known)) + ": " + known.what());
    } catch (...) {
        Write(LogLevel::Exception, MessageOf());
    }
}

Event<LogLevel, std::string_view>& Log::MessageLogged() {
    static Event<LogLevel, std::string_view> event;
    return event;
}

Log::Printer Log::SetPrinter(Printer printer) {
    const std::scoped_lock lock(printing);
    return std::exchange(currentPrinter, std::move(printer));
}

std::string MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& known) {
        return known.what();
    } catch (...) {
        return "An exception of an unknown type";
    }
}

} // namespace tendrio
