#pragma once

#include <optional>
#include <string>

#include "app/data/DocumentMapping.h"
#include "framework/injection/DependencyInjector.h"
#include "framework/injection/DependencyLocator.h"

namespace tendrio::app {

/// The player's loose values, one field each in the global document "prefs". Reads come from the start-up's snapshot
/// and from what has been set since; a change is merged into the document at once.
class FirestorePrefsService : public Component, public IBindDependency {
public:
    void PrepareUserState();
    void ClearUserState() { _updates.clear(); }

    bool Has(std::string_view key) const { return _updates.contains(key) || _snapshot.Has(key); }

    /// A stored field of another type gives the fallback; one that this launch set as another type throws.
    template <class T>
    T Read(std::string_view key, T fallback) const {
        const auto update = _updates.find(key);
        try {
            return FromValue<T>(update == _updates.end() ? _snapshot[key] : update->second);
        } catch (const MappingError&) {
            if (update == _updates.end()) return fallback;
            throw MappingError(
                fmt::format("Preference ({0}) Holds a {1}, Not a {2}", key, TypeNameOf(update->second), TypeName<T>()));
        }
    }

    /// Before the player is prepared it keeps the value for this launch, and then throws std::logic_error.
    template <class T>
    void Set(std::string key, const T& value) {
        if constexpr (std::equality_comparable<T>) {
            if (value == Read(key, T{})) return;
        }
        Write(std::move(key), ToValue(value));
    }

    void BindDependencies() override { DependencyLocator::BindBehaviour(this); }

private:
    void Write(std::string key, cloud::Value value);

    std::optional<std::string> _userDocument;
    cloud::Value _snapshot;
    cloud::Map _updates;
};

/// One cloud preference, read when the handle is made.
template <class T>
class FirestorePrefValue {
public:
    FirestorePrefValue(std::string key, T fallback) : _key(std::move(key)), _fallback(std::move(fallback)) { Load(); }

    const std::string& Key() const { return _key; }
    const T& Fallback() const { return _fallback; }
    const T& Value() const { return _value; }
    void SetValue(T value) {
        _value = std::move(value);
        Save();
    }

    void Load() { _value = _prefs->Read(_key, _fallback); }
    void Save() const { _prefs->Set(_key, _value); }

private:
    Handle<FirestorePrefsService> _prefs = DependencyLocator::Resolve<FirestorePrefsService>();
    std::string _key;
    T _fallback, _value{};
};

} // namespace tendrio::app
