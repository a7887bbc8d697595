/*
 * Loads and stores values as JSON files without overwriting content that could not be read. A load
 * tries the file through a guard and, if it stays unread, keeps that guard in a table shared by
 * the whole process. A later store takes the guard from there, so the write can be refused while
 * the old content is still unreadable. Files that are damaged are moved aside where possible, and
 * the user is notified.
 */
#include "platform/cloud/ValueFiles.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string_view>

#include "platform/base/Files.h"
#include "platform/base/GuardedFile.h"
#include "platform/base/Log.h"
#include "platform/base/Notices.h"
#include "protocol/ValueJson.h"

namespace tendrio::cloud {
namespace {

using State = LoadedValue::State;

bool IsWholeValue(std::string_view bytes) {
    try {
        protocol::FromJson(bytes);
        return true;
    } catch (const CloudError&) {
        return false;
    }
}

/// The files that a load left where they are, unread, each with its guard, which is asked before a write.
class UnreadFiles {
public:
    // Called after every load and store, so the table holds just the files that are unread at that
    // moment; success removes the entry.
    void Keep(const GuardedFile& file) {
        const std::lock_guard lock(_mutex);
        file.IsUnread() ? static_cast<void>(_files.insert_or_assign(file.Path(), file))
                        : static_cast<void>(_files.erase(file.Path()));
    }

    bool Holds(const std::filesystem::path& file) const {
        const std::lock_guard lock(_mutex);
        return _files.contains(file);
    }

    GuardedFile Find(const std::filesystem::path& file) const {
        const std::lock_guard lock(_mutex);
        const auto found = _files.find(file);
        // A file without an entry gets a new guard, with the same check of its content as in a
        // load.
        return found != _files.end() ? found->second : GuardedFile(file, IsWholeValue);
    }

private:
    mutable std::mutex _mutex;
    std::map<std::filesystem::path, GuardedFile> _files;
};

// Made at first use, and one for all callers; its lock lets them come from several threads.
UnreadFiles& Unread() {
    static UnreadFiles files;
    return files;
}

/// `trouble` is what the log says of the file, which it opens.
LoadedValue SetAsideOrKeep(GuardedFile& file, const std::string& trouble) {
    if (const auto aside = file.SetAsideDamaged()) {
        Log::Warning("[Cloud] {}. It is set aside as {}.", trouble, aside->string());
        Notices::Post({NoticeKind::FileSetAside, file.Path().string(), aside->string()});
        return {.state = State::SetAside};
    }
    Log::Warning("[Cloud] {}, and cannot be set aside. It is left as it is.", trouble);
    Notices::Post({NoticeKind::FileUnreadable, file.Path().string()});
    return {.state = State::Unreadable};
}

LoadedValue LoadUnreadable(GuardedFile& file, const FileRead& read, bool moveUnreadable) {
    const std::string trouble = "Cannot read " + file.Path().string() + ": " + std::strerror(read.error);
    // `Load` updates the table only after this, so the table still tells of the try before. The
    // first failure is logged, repeats are silent, and a failure after a good read is logged
    // again.
    if (read.IsPassing()) {
        // Said once until it reads again, however often it is tried meanwhile.
        if (!Unread().Holds(file.Path()))
            Log::Warning("[Cloud] {}. It is left as it is, and read again at the next use.", trouble);
        return {.state = State::Unreadable, .mayPass = true};
    }
    if (moveUnreadable) return SetAsideOrKeep(file, trouble);
    Log::Warning("[Cloud] {}. It is left as it is.", trouble);
    return {.state = State::Unreadable};
}

// `moveUnreadable` matters only when the bytes cannot be read. Bytes that are read but do not
// parse are set aside either way.
LoadedValue Read(GuardedFile& file, bool moveUnreadable) {
    const FileRead read = file.Read();
    if (read.IsMissing()) return {};
    if (!read.bytes) return LoadUnreadable(file, read, moveUnreadable);
    try {
        return {.value = protocol::FromJson(*read.bytes), .state = State::Whole};
    } catch (const CloudError&) {
        // The parser's reason quotes the text, which may be the secret.
        return SetAsideOrKeep(file, file.Path().string() + " is damaged");
    }
}

LoadedValue Load(const std::filesystem::path& path, bool moveUnreadable) {
    GuardedFile file(path, IsWholeValue);
    LoadedValue loaded = Read(file, moveUnreadable);
    Unread().Keep(file);
    return loaded;
}

} // namespace

// Drops the state, so a caller cannot tell a missing file from a damaged one.
Value LoadValue(const std::filesystem::path& file) {
    return Load(file, true).value;
}

LoadedValue LoadIrreplaceableValue(const std::filesystem::path& file) {
    return Load(file, false);
}

// False means that nothing was stored, whether the guard refused or the write threw; both are
// logged and neither throws.
bool StoreValue(const std::filesystem::path& path, const Value& value) {
    GuardedFile file = Unread().Find(path);
    bool stored = false;
    try {
        stored = file.Write(protocol::ToJson(value), FileAccess::OwnerOnly);
        if (!stored)
            Log::Warning("[Cloud] {} is not written, since what it holds still cannot be read.", path.string());
    } catch (const std::exception& error) {
        Log::Error("[Cloud] {}", error.what());
    }
    Unread().Keep(file);
    return stored;
}

void RemoveFile(const std::filesystem::path& file) {
    std::error_code error;
    // A file that is not there is no error, so removing it twice is silent.
    std::filesystem::remove(file, error);
    if (error) Log::Error("[Cloud] Cannot remove {}: {}", file.string(), error.message());
}

} // namespace tendrio::cloud
