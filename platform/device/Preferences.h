#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/base/Strings.h"

namespace tendrio {

/// Small values by key, kept in one file; the game's are `Device::Prefs()`. A key that is missing, or holds a value of
/// another type, reads as the fallback.
///
/// A change reaches the file on Save and on destruction. The save before the last is kept too, so a crash or a damaged
/// file costs one save at most.
class Preferences {
public:
    /// Never fails: a damaged file is set aside with a warning.
    explicit Preferences(std::filesystem::path file);
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;
    ~Preferences();

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    /// A value that is not finite is ignored.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);

    /// True when the file now holds what is in memory. Costs nothing when nothing changed. A failure is logged, and
    /// the next call tries again.
    bool Save();

    /// While one is held, Save only takes note, and the last one to go saves: changes that must never part, such as
    /// what the device counts and what it owes for them, reach the file in one write.
    class [[nodiscard]] OneWrite {
    public:
        explicit OneWrite(Preferences& prefs) : _prefs(prefs) { ++_prefs._holds; }
        OneWrite(const OneWrite&) = delete;
        OneWrite& operator=(const OneWrite&) = delete;
        ~OneWrite() {
            if (--_prefs._holds == 0) _prefs.Save();
        }

    private:
        Preferences& _prefs;
    };
    OneWrite HoldSaves() { return OneWrite(*this); }
    bool HoldsSaves() const { return _holds > 0; }

private:
    using Value = std::variant<int, float, std::string>;

    template <class T>
    T Get(std::string_view key, T fallback) const;
    void Set(std::string_view key, Value value);
    bool TryLoad(const std::filesystem::path& file);
    void SetAsideDamaged(const std::filesystem::path& file, std::string_view trouble);
    /// Reads the file that could not be read at first, with this run's changes over it. False while it still cannot.
    bool TakeInUnread();

    std::filesystem::path _file;
    StringMap<Value> _values;
    bool _changed = false;
    int _holds = 0;
    /// The file is there but could not be read, so it is not written over until it reads again.
    bool _isUnread = false;
    /// What was set or, when none, deleted while the file could not be read.
    std::map<std::string, std::optional<Value>> _changesToUnread;
};

} // namespace tendrio
