/*
 * Collects log messages other than Info in memory and uploads them as documents below one session
 * document. The engine's log feeds LogCallback from OnCreate on; Submit then sends the entries in
 * batches alongside the session's details. Entries leave the storage only after the commits
 * succeed, and they keep their numbers, so a repeated upload writes to the same documents.
 */
#include "app/backend/diagnostics/FirestoreLogReporterService.h"

#include <random>

#include "app/backend/AuthenticationService.h"
#include "framework/injection/DependencyLocator.h"
#include "platform/async/Waits.h"
#include "platform/device/Device.h"

namespace tendrio::app {
namespace {

std::string NewGuid() {
    std::random_device random;
    const auto bits = [&](int count) { return random() & ((1u << count) - 1); };
    // The fixed 4 marks a random (version 4) GUID, and 0x8000 over 14 random bits keeps the fourth
    // group within 8000 to bfff, as the variant requires.
    return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:04x}{:08x}", random(), bits(16), bits(12), 0x8000 | bits(14),
                       bits(16), random());
}

const char* TypeOf(LogLevel level) {
    return level == LogLevel::Warning ? "Warning" : level == LogLevel::Error ? "Error" : "Exception";
}

} // namespace

void FirestoreLogReporterService::BindDependencies() {
    DependencyLocator::BindBehaviour(this);
}

void FirestoreLogReporterService::InjectDependencies() {
    _backend = DependencyLocator::Resolve<BackendService>();
}

void FirestoreLogReporterService::OnCreate() {
    _sessionID = NewGuid();
    Log::MessageLogged().Subscribe(*this, &FirestoreLogReporterService::LogCallback);
}

std::string FirestoreLogReporterService::GetSessionDocument(std::string_view sessionID) {
    return fmt::format("logs/{0}", sessionID);
}

std::string FirestoreLogReporterService::GetLogDocument(std::string_view sessionID, int number) {
    // Ten digits fit the largest 32-bit int, and the zeros make text order follow number order: 42
    // becomes 0000000042.
    return fmt::format("logs/{0}/logs/{1:010}", sessionID, number);
}

void FirestoreLogReporterService::LogCallback(LogLevel level, std::string_view message) {
    // This also keeps the Info lines that Submit writes out of the upload.
    if (level == LogLevel::Info) return;
    _storage.push_back(
        {.Number = _rollingIndex++, .Date = WallClock::Now(), .Message = std::string(message), .Type = TypeOf(level)});
}

Task<> FirestoreLogReporterService::Submit() {
    Log::Info("Log upload started");
    co_await WhenAll({UploadLogs(), UploadSession()});
    Log::Info("Log upload finished");
}

Task<> FirestoreLogReporterService::UploadLogs() {
    // Entries logged while the commits are pending get this number or a higher one: if 0 to 4 are
    // being sent, an entry 5 stays for the next call.
    const int firstLeftOut = _rollingIndex;
    std::vector<cloud::WriteBatch> batches;
    for (const LogEntry& entry : _storage) {
        if (batches.empty() || batches.back().Writes().size() == protocol::MaxBatchWrites) batches.emplace_back();
        batches.back().Set(GetLogDocument(_sessionID, entry.Number), ToFields(entry));
    }

    std::vector<Task<>> commits;
    for (cloud::WriteBatch& batch : batches)
        commits.push_back(_backend->Firebase().Firestore().Commit(std::move(batch)));
    co_await WhenAll(std::move(commits));
    std::erase_if(_storage, [&](const LogEntry& entry) { return entry.Number < firstLeftOut; });
}

Task<> FirestoreLogReporterService::UploadSession() {
    cloud::Map session{
        {"Platform", Device::PlatformName()},
        {"Version", Device::AppVersion()},
        {"DeviceIdentifier", Device::Id()},
        {"Date", WallClock::Now()},
    };
    const auto& authentication = DependencyLocator::Resolve<AuthenticationService>();
    // UserID throws while nobody is logged in, so the field is left out then.
    if (authentication.IsLoggedIn()) session[UserIDField] = authentication.UserID();
    co_await _backend->Firebase().Firestore().Set(GetSessionDocument(_sessionID), std::move(session));
}

} // namespace tendrio::app
