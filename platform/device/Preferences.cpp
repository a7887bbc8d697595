#include "platform/device/Preferences.h"

#include <cmath>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/base/Files.h"
#include "platform/base/JsonReader.h"
#include "platform/base/Log.h"
#include "platform/base/Notices.h"

namespace tendrio {
namespace {

constexpr char PreviousSuffix[] = ".previous";

void RenameIfPresent(const std::filesystem::path& file, const char* suffix) {
    std::error_code ignored;
    std::filesystem::rename(file, file.string() + suffix, ignored);
}

} // namespace

Preferences::Preferences(std::filesystem::path file) : _file(std::move(file)) {
    if (!TryLoad(_file)) _changed = TryLoad(_file.string() + PreviousSuffix);
}

Preferences::~Preferences() {
    Save();
}

template <class T>
T Preferences::Get(std::string_view key, T fallback) const {
    const auto entry = _values.find(key);
    return entry != _values.end() && std::holds_alternative<T>(entry->second) ? std::get<T>(entry->second) : fallback;
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    return Get(key, fallback);
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    return Get(key, fallback);
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    return Get(key, std::string(fallback));
}

bool Preferences::HasKey(std::string_view key) const {
    return _values.contains(key);
}

void Preferences::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    if (std::isfinite(value)) Set(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void Preferences::DeleteKey(std::string_view key) {
    if (_isUnread) _changesToUnread.insert_or_assign(std::string(key), std::nullopt);
    if (_values.erase(std::string(key)) > 0) _changed = true;
}

void Preferences::Set(std::string_view key, Value value) {
    if (_isUnread) _changesToUnread.insert_or_assign(std::string(key), value);
    const auto [entry, added] = _values.try_emplace(std::string(key));
    if (!added && entry->second == value) return;
    entry->second = std::move(value);
    _changed = true;
}

bool Preferences::Save() {
    if (_holds > 0) return false;
    if (!_changed) return !_isUnread;
    if (_isUnread && !TakeInUnread()) return false;
    auto json = nlohmann::json::object();
    for (const auto& [key, value] : _values) std::visit([&](const auto& held) { json[key] = held; }, value);

    RenameIfPresent(_file, PreviousSuffix);
    try {
        WriteFileAtomically(_file, json.dump(1, ' ', false, nlohmann::json::error_handler_t::replace),
                            FileAccess::OwnerOnly);
        _changed = false;
        return true;
    } catch (const std::system_error& error) {
        Log::Error("[Preferences] {}", error.what());
        return false;
    }
}

bool Preferences::TryLoad(const std::filesystem::path& file) {
    const FileRead read = TryReadFile(file);
    if (read.IsMissing()) return false;
    if (read.IsPassing()) {
        Log::Warning("[Preferences] Cannot read {}: {}. It is left as it is, and read again before it is written.",
                     file.string(), std::generic_category().message(read.error));
        _isUnread = _isUnread || file == _file;
        return false;
    }
    try {
        if (!read.bytes) throw ContentError(file.string() + ": " + std::generic_category().message(read.error));
        JsonReader json = JsonReader::FromText(*read.bytes, file.string());
        for (const std::string& key : json.Keys()) {
            const JsonReader field = json.Require(key);
            if (field.Raw().is_string()) {
                _values[key] = field.As<std::string>();
            } else if (field.Raw().is_number_float()) {
                _values[key] = field.As<float>();
            } else {
                _values[key] = field.As<int>();
            }
        }
        return true;
    } catch (const ContentError& error) {
        _values.clear();
        SetAsideDamaged(file, error.what());
        return false;
    }
}

bool Preferences::TakeInUnread() {
    if (const FileRead read = TryReadFile(_file); !read.bytes && !read.IsMissing()) return false;
    _isUnread = false;
    _values.clear();
    TryLoad(_file);
    for (auto& [key, change] : _changesToUnread) {
        if (change) {
            _values.insert_or_assign(key, std::move(*change));
        } else {
            _values.erase(key);
        }
    }
    _changesToUnread.clear();
    return !_isUnread;
}

void Preferences::SetAsideDamaged(const std::filesystem::path& file, std::string_view trouble) {
    if (const auto aside = SetAside(file)) {
        Log::Warning("[Preferences] Setting a damaged file aside as {}. {}", aside->string(), trouble);
        Notices::Post({NoticeKind::PreferencesSetAside, file.string(), aside->string()});
        return;
    }
    Log::Warning("[Preferences] {}, and it cannot be set aside. It is left as it is.", trouble);
    Notices::Post({NoticeKind::FileUnreadable, file.string()});
    _isUnread = _isUnread || file == _file;
}

} // namespace tendrio
