#pragma once

#include <exception>
#include <string_view>

namespace tendrio {

/// What a crash-reporting SDK offers. It keeps nothing until collection is switched on.
class ICrashReporter {
public:
    virtual ~ICrashReporter() = default;

    virtual void SetCollectionEnabled(bool enabled) = 0;
    /// From now on every exception that reaches the log is a non-fatal report.
    virtual void ReportUncaughtExceptions() = 0;

    /// A line of context for the reports around it.
    virtual void Log(std::string_view message) = 0;
    /// A non-fatal report.
    virtual void LogException(const std::exception_ptr& error) = 0;
};

} // namespace tendrio
