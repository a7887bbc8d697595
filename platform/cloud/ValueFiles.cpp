#include "platform/cloud/ValueFiles.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Notices.h"
#include "protocol/ValueJson.h"

namespace tendrio::cloud {
namespace {

using State = LoadedValue::State;

/// Errno when there is something at the path, or may be, that cannot be read; 0 when nothing is there.
int WhyUnreadable(const std::filesystem::path& file) {
    struct stat status{};
    if (::lstat(file.c_str(), &status) != 0) return errno == ENOENT || errno == ENOTDIR ? 0 : errno;
    return S_ISDIR(status.st_mode) ? EISDIR : EACCES;
}

bool SetAside(const std::filesystem::path& file) {
    std::error_code failure;
    std::filesystem::rename(file, file.string() + ".damaged", failure);
    return !failure;
}

LoadedValue Load(const std::filesystem::path& file, bool moveUnreadable) {
    const auto text = ReadFile(file);
    if (!text) {
        const int reason = WhyUnreadable(file);
        if (reason == 0) return {};
        if (moveUnreadable && SetAside(file)) {
            Log::Warning("[Cloud] Cannot read {}: {}. It is set aside as {}.damaged.", file.string(),
                         std::strerror(reason), file.string());
            Notices::Post({NoticeKind::FileSetAside, file.string(), file.string() + ".damaged"});
            return {.state = State::SetAside};
        }
        Log::Warning("[Cloud] Cannot read {}: {}. It is left as it is.", file.string(), std::strerror(reason));
        if (moveUnreadable) {
            Notices::Post({NoticeKind::FileUnreadable, file.string()});
        }
        return {.state = State::Unreadable};
    }
    try {
        return {.value = protocol::FromJson(*text), .state = State::Whole};
    } catch (const CloudError&) {
        // The parser's reason quotes the text, which may be the secret.
        Log::Warning("[Cloud] {} is damaged and is set aside.", file.string());
        Notices::Post({NoticeKind::FileSetAside, file.string(), file.string() + ".damaged"});
        SetAside(file);
        return {.state = State::SetAside};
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
