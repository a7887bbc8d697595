#include "platform/cloud/ValueFiles.h"

#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "protocol/ValueJson.h"

namespace tendrio::cloud {

Value LoadValue(const std::filesystem::path& file) {
    const auto text = ReadFile(file);
    try {
        return text ? protocol::FromJson(*text) : Value();
    } catch (const CloudError&) {
        // The parser's reason quotes the text, which may be the secret.
        Log::Warning("[Cloud] {} is damaged and is set aside.", file.string());
        std::error_code ignored;
        std::filesystem::rename(file, file.string() + ".damaged", ignored);
        return {};
    }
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
