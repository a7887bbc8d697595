#pragma once

#include <string>

#include "app/data/DocumentMapping.h"
#include "platform/device/Device.h"

namespace tendrio::app {

/// One preference on the device, read when the handle is made and written on every set:
/// `PlayerPrefsValue<bool> asked{"asked", false}`. Flags and enumerations are stored as integers, records as JSON text.
template <class T>
class PlayerPrefsValue {
public:
    /// Throws `MappingError` for a stored record that cannot be read.
    PlayerPrefsValue(std::string key, T fallback) : _key(std::move(key)), _fallback(std::move(fallback)) { Load(); }

    const std::string& Key() const { return _key; }
    const T& Fallback() const { return _fallback; }
    const T& Value() const { return _value; }
    void SetValue(T value) {
        _value = std::move(value);
        Save();
    }

    void Load() {
        const Preferences& prefs = Device::Prefs();
        if constexpr (std::same_as<T, bool>) {
            _value = prefs.GetInt(_key, _fallback) == 1;
        } else if constexpr (IsStoredAsInteger) {
            _value = static_cast<T>(prefs.GetInt(_key, static_cast<int>(_fallback)));
        } else if constexpr (std::same_as<T, float>) {
            _value = prefs.GetFloat(_key, _fallback);
        } else if constexpr (std::same_as<T, std::string>) {
            _value = prefs.GetString(_key, _fallback);
        } else {
            const std::string text = prefs.GetString(_key);
            _value = text.empty() ? _fallback : FromJsonText<T>(text);
        }
    }

    void Save() const {
        Preferences& prefs = Device::Prefs();
        if constexpr (IsStoredAsInteger) {
            prefs.SetInt(_key, static_cast<int>(_value));
        } else if constexpr (std::same_as<T, float>) {
            prefs.SetFloat(_key, _value);
        } else if constexpr (std::same_as<T, std::string>) {
            prefs.SetString(_key, _value);
        } else {
            prefs.SetString(_key, ToJsonText(_value));
        }
    }

private:
    static constexpr bool IsStoredAsInteger = std::same_as<T, bool> || std::same_as<T, int> || std::is_enum_v<T>;

    std::string _key;
    T _fallback, _value{};
};

} // namespace tendrio::app
