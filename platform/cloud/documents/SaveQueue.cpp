#include "platform/cloud/documents/SaveQueue.h"

#include <algorithm>
#include <optional>
#include <random>
#include <set>
#include <utility>

#include <fmt/format.h>

#include "platform/async/Waits.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Notices.h"
#include "platform/base/Strings.h"
#include "platform/cloud/ValueFiles.h"
#include "platform/cloud/link/Connection.h"
#include "protocol/Messages.h"
#include "protocol/Path.h"

namespace tendrio::cloud {
namespace {

std::int64_t NewStream() {
    std::random_device random;
    return std::uniform_int_distribution<std::int64_t>()(random);
}

/// Refusals that the same save may not meet at a later try: a server over one of its limits for now (such as the
/// account's connections), or a write that lost a race. A limit that the save itself is over, such as a document
/// that would be too large or an account whose storage is full, meets it at every try.
bool MayPass(const CloudError& refusal) {
    if (refusal.IsLasting()) return false;
    switch (refusal.Code()) {
        case ErrorCode::Unavailable:
        case ErrorCode::Unauthenticated:
        case ErrorCode::Aborted:
        case ErrorCode::ResourceExhausted: return true;
        case ErrorCode::PermissionDenied:
        case ErrorCode::NotFound:
        case ErrorCode::InvalidArgument: return false;
    }
    return true;
}

/// What the player hears of a save that the server refused for good at one of its bounds of storage, by the words of
/// the refusal.
std::optional<NoticeKind> NoticeOfRefusal(const CloudError& refusal) {
    constexpr std::pair<std::string_view, NoticeKind> Bounds[] = {
        {"the account's storage is full", NoticeKind::AccountStorageFull},
        {"have stored all that one", NoticeKind::NetworkStorageFull},
    };
    if (refusal.Code() != ErrorCode::ResourceExhausted) return std::nullopt;
    for (const auto& [said, kind] : Bounds) {
        if (refusal.Detail().find(said) != std::string_view::npos) return kind;
    }
    return std::nullopt;
}

/// Holds the number of the last save that was left where it is while the saves after it were sent.
constexpr char LeftBehindName[] = "left-behind.json";

} // namespace

SaveQueue::SaveQueue(Connection& connection, DocumentCache& cache, std::filesystem::path folder)
    : _connection(connection), _cache(cache), _folder(std::move(folder)), _stream(NewStream()) {
    Load();
    _sending = SendAll();
}

SaveQueue::~SaveQueue() {
    for (const Save& save : _saves) Scheduler::Post([outcome = save.outcome] { outcome.TrySetCancelled(); });
}

Task<> SaveQueue::Push(std::vector<protocol::Write> writes) {
    const std::filesystem::path file = FileOf(++_lastNumber);
    StoreValue(file, protocol::EncodeWrites(writes));
    if (std::error_code unknown; !std::filesystem::exists(file, unknown) && !std::exchange(_saidNotKept, true)) {
        Log::Warning(
            "[Cloud] Cannot write the saves that wait for the server to {}, so they wait in memory only, and "
            "are lost if the game stops before the server has them.",
            _folder.string());
        Notices::Post({NoticeKind::SavesNotKept, _folder.string()});
    }
    _saves.push_back({_lastNumber, std::move(writes)});
    if (_sending.IsDone()) _sending = SendAll();
    return _saves.back().outcome.GetTask();
}

void SaveQueue::LayOver(const std::string& collection, Map& documents) const {
    for (const Save& save : _saves) {
        if (!save.writes) continue;
        for (const protocol::Write& write : *save.writes) {
            if (protocol::ParentOf(write.path) == collection) ApplyLocally(write, documents[write.path]);
        }
    }
}

std::filesystem::path SaveQueue::FileOf(std::int64_t number) const {
    return _folder / fmt::format("{:08}.json", number);
}

void SaveQueue::Load() {
    std::set<std::int64_t> numbers;
    std::error_code noFolder;
    for (const std::filesystem::path& file : std::filesystem::directory_iterator(_folder, noFolder)) {
        // A save set aside keeps its number at the head of its name, which a new save never takes.
        const std::string name = file.filename().string();
        if (const auto number = ParseInt(std::string_view(name).substr(0, name.find('.'))))
            _lastNumber = std::max<std::int64_t>(_lastNumber, *number);
        if (const auto number = ParseInt(file.stem().string()); number && file.extension() == ".json")
            numbers.insert(*number);
    }
    _leftBehindRead = ReadLeftBehind();
    for (const std::int64_t number : numbers) {
        if (_leftBehindRead && number <= _leftBehind) {
            SetAsideLeftBehind(number);
            continue;
        }
        // One that can never be read is passed over at its turn, once the saves before it went.
        Save save{.number = number};
        if (ReadWrites(save) != Reading::Never || IsStillThere(number)) _saves.push_back(std::move(save));
    }
    _lastFound = _lastNumber;
}

bool SaveQueue::ReadLeftBehind() {
    const std::filesystem::path file = _folder / LeftBehindName;
    LoadedValue loaded = LoadIrreplaceableValue(file);
    if (loaded.state == LoadedValue::State::Unreadable) {
        if (loaded.mayPass) return false;
        // One that can never be read is set aside, as the clients' other files are.
        loaded.value = LoadValue(file);
    }
    _leftBehind = std::max(_leftBehind, loaded.value["number"].AsInteger().value_or(0));
    // The numbers go on past a save left behind, so that a new one is never taken for it.
    _lastNumber = std::max(_lastNumber, _leftBehind);
    return true;
}

void SaveQueue::PassLeftBehind() {
    while (!_saves.empty() && _saves.front().number <= std::min(_leftBehind, _lastFound)) {
        SetAsideLeftBehind(_saves.front().number);
        LeaveOutFirst();
    }
}

void SaveQueue::SetAsideLeftBehind(std::int64_t number) const {
    const std::filesystem::path file = FileOf(number);
    if (const auto aside = SetAside(file)) {
        Log::Warning("[Cloud] The save {} was left behind by the saves after it, and is set aside as {}.",
                     file.string(), aside->string());
        Notices::Post({NoticeKind::SaveSetAside, file.string(), aside->string()});
        return;
    }
    Log::Warning("[Cloud] The save {} was left behind by the saves after it, and is not sent after them.",
                 file.string());
}

bool SaveQueue::IsStillThere(std::int64_t number) const {
    std::error_code unknown;
    return std::filesystem::exists(FileOf(number), unknown) || unknown;
}

void SaveQueue::LeaveBehind(std::int64_t number) {
    if (number <= _leftBehind) return;
    _leftBehind = number;
    StoreValue(_folder / LeftBehindName, Map{{"number", number}});
}

SaveQueue::Reading SaveQueue::ReadWrites(Save& save) const {
    const std::filesystem::path file = FileOf(save.number);
    const LoadedValue loaded = LoadIrreplaceableValue(file);
    if (loaded.state == LoadedValue::State::Unreadable && loaded.mayPass) return Reading::NotYet;
    if (loaded.state == LoadedValue::State::Whole) {
        try {
            save.writes = protocol::DecodeWrites(loaded.value);
            return Reading::Read;
        } catch (const CloudError&) {
        }
    }
    if (loaded.state != LoadedValue::State::SetAside && loaded.state != LoadedValue::State::Missing)
        Log::Warning("[Cloud] The save {} cannot be read and is left out. It stays where it is.", file.string());
    return Reading::Never;
}

void SaveQueue::SetAsideFirst() {
    // Sent after the saves behind it, it would write older values over theirs, so it leaves the queue's names.
    const std::filesystem::path file = FileOf(_saves.front().number);
    const auto aside = SetAside(file);
    if (!aside) {
        Log::Warning(
            "[Cloud] The save {} failed each of {} reads and cannot be set aside; the saves after it are sent, and it "
            "never is.",
            file.string(), MostFailedReads);
        Notices::Post({NoticeKind::FileUnreadable, file.string()});
        LeaveBehind(_saves.front().number);
        return;
    }
    Log::Warning("[Cloud] The save {} failed each of {} reads, and is set aside as {}; the saves after it are sent.",
                 file.string(), MostFailedReads, aside->string());
    Notices::Post({NoticeKind::SaveSetAside, file.string(), aside->string()});
}

void SaveQueue::LeaveOutFirst() {
    const CompletionSource<> outcome = _saves.front().outcome;
    _saves.pop_front();
    outcome.TrySetCancelled();
}

Task<> SaveQueue::SendAll() {
    for (Backoff backoff; !_saves.empty();) {
        if (co_await SendFirst()) {
            backoff.Reset();
            continue;
        }
        const double retryAt = Time::Realtime() + backoff.NextSeconds();
        const int signInCount = _connection.SignInCount();
        while (Time::Realtime() < retryAt && _connection.SignInCount() == signInCount) co_await NextFrame();
    }
}

Task<bool> SaveQueue::SendFirst() {
    if (!_leftBehindRead && _saves.front().number <= _lastFound) {
        // Which of the saves found at the start were left behind is not known yet, so none of them goes.
        if (!ReadLeftBehind()) co_return false;
        _leftBehindRead = true;
        PassLeftBehind();
        co_return true;
    }
    Save& save = _saves.front();
    if (!save.writes) {
        const Reading reading = ReadWrites(save);
        if (reading == Reading::NotYet && ++save.failedReads < MostFailedReads) co_return false;
        if (reading != Reading::Read) {
            if (reading == Reading::NotYet) {
                SetAsideFirst();
            } else if (IsStillThere(save.number)) {
                LeaveBehind(save.number);
            }
            LeaveOutFirst();
            co_return true;
        }
    }
    try {
        co_await _connection.Command(
            protocol::op::Commit,
            {{"writes", protocol::EncodeWrites(*save.writes)}, {"saveStream", _stream}, {"saveNumber", save.number}});
        _cache.Apply(*save.writes);
        _saidRefusal.reset();
        FinishFirst(nullptr);
    } catch (const CloudError& error) {
        if (MayPass(error)) {
            SayPassingRefusal(error);
            co_return false;
        }
        Log::Warning("[Cloud] The server refused a save for good: {}", error.what());
        if (const auto notice = NoticeOfRefusal(error)) Notices::Post({*notice, ""});
        _saidRefusal.reset();
        FinishFirst(std::current_exception());
    }
    co_return true;
}

void SaveQueue::SayPassingRefusal(const CloudError& refusal) {
    // No connection is the usual case offline, and the connection says so itself.
    if (refusal.Code() == ErrorCode::Unavailable || refusal.Code() == ErrorCode::Unauthenticated) return;
    if (std::exchange(_saidRefusal, refusal.Code()) == refusal.Code()) return;
    Log::Warning("[Cloud] The server cannot take a save for now, so it waits on the device and is sent again: {}",
                 refusal.what());
}

void SaveQueue::FinishFirst(std::exception_ptr refusal) {
    const CompletionSource<> outcome = _saves.front().outcome;
    RemoveFile(FileOf(_saves.front().number));
    _saves.pop_front();
    refusal ? outcome.TrySetException(refusal) : outcome.TrySetResult();
}

} // namespace tendrio::cloud
