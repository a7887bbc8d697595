#include "platform/cloud/ValueFiles.h"

#include <cstring>
#include <mutex>
#include <set>

#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Notices.h"
#include "protocol/ValueJson.h"

namespace tendrio::cloud {
namespace {

using State = LoadedValue::State;

/// The files that a load left where they are, unread: what they hold is known to nobody, so nothing is written over
/// them.
class UnreadFiles {
public:
    void Mark(const std::filesystem::path& file, bool isUnread) {
        const std::lock_guard lock(_mutex);
        isUnread ? static_cast<void>(_files.insert(file)) : static_cast<void>(_files.erase(file));
    }

    bool Contains(const std::filesystem::path& file) const {
        const std::lock_guard lock(_mutex);
        return _files.contains(file);
    }

private:
    mutable std::mutex _mutex;
    std::set<std::filesystem::path> _files;
};

UnreadFiles& Unread() {
    static UnreadFiles files;
    return files;
}

/// `trouble` is what the log says of the file, which it opens.
LoadedValue SetAsideOrKeep(const std::filesystem::path& file, const std::string& trouble) {
    if (const auto aside = SetAside(file)) {
        Log::Warning("[Cloud] {}. It is set aside as {}.", trouble, aside->string());
        Notices::Post({NoticeKind::FileSetAside, file.string(), aside->string()});
        return {.state = State::SetAside};
    }
    Log::Warning("[Cloud] {}, and cannot be set aside. It is left as it is.", trouble);
    Notices::Post({NoticeKind::FileUnreadable, file.string()});
    return {.state = State::Unreadable};
}

LoadedValue LoadUnreadable(const std::filesystem::path& file, const FileRead& read, bool moveUnreadable) {
    const std::string trouble = "Cannot read " + file.string() + ": " + std::strerror(read.error);
    if (read.IsPassing()) {
        Log::Warning("[Cloud] {}. It is left as it is, and read again at the next use.", trouble);
        return {.state = State::Unreadable, .mayPass = true};
    }
    if (moveUnreadable) return SetAsideOrKeep(file, trouble);
    Log::Warning("[Cloud] {}. It is left as it is.", trouble);
    return {.state = State::Unreadable};
}

LoadedValue Read(const std::filesystem::path& file, bool moveUnreadable) {
    const FileRead read = TryReadFile(file);
    if (read.IsMissing()) return {};
    if (!read.bytes) return LoadUnreadable(file, read, moveUnreadable);
    try {
        return {.value = protocol::FromJson(*read.bytes), .state = State::Whole};
    } catch (const CloudError&) {
        // The parser's reason quotes the text, which may be the secret.
        return SetAsideOrKeep(file, file.string() + " is damaged");
    }
}

LoadedValue Load(const std::filesystem::path& file, bool moveUnreadable) {
    LoadedValue loaded = Read(file, moveUnreadable);
    Unread().Mark(file, loaded.state == State::Unreadable);
    return loaded;
}

bool IsWholeOrMissing(const std::filesystem::path& file) {
    const FileRead read = TryReadFile(file);
    if (!read.bytes) return read.IsMissing();
    try {
        protocol::FromJson(*read.bytes);
        return true;
    } catch (const CloudError&) {
        return false;
    }
}

} // namespace

Value LoadValue(const std::filesystem::path& file) {
    return Load(file, true).value;
}

LoadedValue LoadIrreplaceableValue(const std::filesystem::path& file) {
    return Load(file, false);
}

void StoreValue(const std::filesystem::path& file, const Value& value) {
    if (Unread().Contains(file)) {
        if (!IsWholeOrMissing(file)) {
            Log::Warning("[Cloud] {} is not written, since what it holds still cannot be read.", file.string());
            return;
        }
        Unread().Mark(file, false);
    }
    try {
        WriteFileAtomically(file, protocol::ToJson(value), FileAccess::OwnerOnly);
    } catch (const std::exception& error) {
        Log::Error("[Cloud] {}", error.what());
    }
}

void RemoveFile(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::remove(file, error);
    if (error) Log::Error("[Cloud] Cannot remove {}: {}", file.string(), error.message());
}

} // namespace tendrio::cloud
