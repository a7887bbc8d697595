/*
 * Writes crash reports to a journal. Context lines, handed-over exceptions and exceptions heard
 * from the log all meet in Record, which drops them while collection is off.
 */
#include "platform/sdk/crash/JournalCrashReporter.h"

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/device/Device.h"

namespace tendrio {

std::filesystem::path JournalCrashReporter::File() {
    return Device::DataPath("reports/crashes.jsonl");
}

void JournalCrashReporter::ReportUncaughtExceptions() {
    // The subscription is held in a member, because the handler uses this object and must not
    // outlive it.
    _hearingLog = Log::MessageLogged().SubscribeScoped([this](LogLevel level, std::string_view message) {
        if (level == LogLevel::Exception) Record("uncaught", message);
    });
}

void JournalCrashReporter::LogException(const std::exception_ptr& error) {
    Record("exception", MessageOf(error));
}

void JournalCrashReporter::Record(std::string_view kind, std::string_view message) {
    if (_collecting) _journal.Append({{"kind", kind}, {"message", message}, {"version", Device::AppVersion()}});
}

} // namespace tendrio
