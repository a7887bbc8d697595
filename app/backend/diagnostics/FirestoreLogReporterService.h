#pragma once

#include <string>
#include <vector>

#include "app/backend/BackendService.h"

namespace tendrio::app {

/// Records this launch's warnings and errors, and uploads them under its session ID when the player sends feedback.
class FirestoreLogReporterService : public Component, public IBindDependency, public IInjectDependency {
public:
    struct LogEntry {
        /// From 0 in each launch, and never used twice.
        int Number = 0;
        UtcTime Date;
        std::string Message;
        /// The engine's log has none, so it is empty.
        std::string StackTrace;
        std::string Type;

        static void MapFields(auto& self, auto field) {
            field("Number", self.Number);
            field("Date", self.Date);
            field("Message", self.Message);
            field("StackTrace", self.StackTrace);
            field("Type", self.Type);
        }
    };

    /// The field that names the player in the session's document.
    static constexpr char UserIDField[] = "CloudUserID";

    /// A random GUID in its hyphenated form.
    const std::string& SessionID() const { return _sessionID; }
    /// What has not been uploaded yet.
    const std::vector<LogEntry>& Storage() const { return _storage; }

    /// Uploads the session's document and the entries. After a failure they are all still there for the next call.
    Task<> Submit();

    static std::string GetSessionDocument(std::string_view sessionID);
    static std::string GetLogDocument(std::string_view sessionID, int number);

    void BindDependencies() override;
    void InjectDependencies() override;

private:
    void OnCreate() override;
    void LogCallback(LogLevel level, std::string_view message);
    Task<> UploadLogs();
    Task<> UploadSession();

    Handle<BackendService> _backend;
    std::string _sessionID;
    std::vector<LogEntry> _storage;
    int _rollingIndex = 0;
};

} // namespace tendrio::app
