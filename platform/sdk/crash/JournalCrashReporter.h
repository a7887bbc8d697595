#pragma once

#include "platform/base/Event.h"
#include "platform/sdk/JsonJournal.h"
#include "platform/sdk/crash/ICrashReporter.h"

namespace tendrio {

/// The desktop's crash reporter: entries with a "kind" ("log", "exception" or "uncaught") and a "message", in the data
/// folder. Nothing leaves the machine.
class JournalCrashReporter : public ICrashReporter {
public:
    static std::filesystem::path File();

    void SetCollectionEnabled(bool enabled) override { _collecting = enabled; }
    void ReportUncaughtExceptions() override;
    void Log(std::string_view message) override { Record("log", message); }
    void LogException(const std::exception_ptr& error) override;

private:
    void Record(std::string_view kind, std::string_view message);

    JsonJournal _journal{File()};
    bool _collecting = false;
    Subscription _hearingLog;
};

} // namespace tendrio
