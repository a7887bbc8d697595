#pragma once

#include <optional>
#include <string>

#include "app/data/DocumentMapping.h"
#include "platform/base/Handle.h"

namespace tendrio::app {

class RemoteConfigService;

inline constexpr char DefaultGroupName[] = "default";
/// Ignores case. Every other group, even a nameless one, is under test.
bool IsDefaultGroup(std::string_view name);

enum class RemoteTestingStageType { None, Assigned, Exposed, Left };

/// How far the player has come in one parameter's A/B test.
struct RemoteTestingStageCheckpoint {
    RemoteTestingStageType Type = RemoteTestingStageType::None;
    std::string Group;

    bool IsDefaultGroup() const { return app::IsDefaultGroup(Group); }
    bool IsTesting() const { return !IsDefaultGroup(); }

    static void MapFields(auto& self, auto field) {
        field("Type", self.Type);
        field("Group", self.Group);
    }
};

/// A remote value as it is served: `{"group": "B", "value": 2}`.
template <class T>
struct RemoteConfigDefinition {
    std::string Group;
    T Value{};

    /// Throws `MappingError` for any other shape, and for a missing value, which must not pass for a price of 0.
    static RemoteConfigDefinition Parse(std::string_view text) {
        const cloud::Value json = ParseJson(text);
        return {FromValue<std::optional<std::string>>(json["group"]).value_or(""), FromValue<T>(json["value"])};
    }
};

enum class ValueSource { Static, Remote, Default };

/// What all parameters share, whatever the type of their value.
class IRemoteConfigParameter {
public:
    virtual ~IRemoteConfigParameter() = default;

    const std::string& Key() const { return _key; }
    ValueSource Source() const { return _source; }
    const std::string& Group() const { return _group; }
    bool IsDefaultGroup() const { return app::IsDefaultGroup(_group); }
    bool IsTesting() const { return !IsDefaultGroup(); }
    const RemoteTestingStageCheckpoint& Checkpoint() const;

    /// The player has met what this parameter tunes.
    void MarkExposed() const;
    /// Takes the fetched value. One that is missing or malformed is logged, and changes nothing.
    void RefreshValue();

protected:
    IRemoteConfigParameter(RemoteConfigService& service, std::string key);

private:
    std::optional<std::string> TryGetConfig() const;
    /// Takes the value from a definition's text, and gives its group.
    virtual std::string ApplyDefinition(std::string_view text) = 0;

    Handle<RemoteConfigService> _service;
    std::string _key;
    ValueSource _source = ValueSource::Default;
    std::string _group = DefaultGroupName;
};

/// One tunable value: the local default, unless the operator serves another. It is read once, when it is made.
template <class T>
class RemoteConfigParameter final : public IRemoteConfigParameter {
public:
    RemoteConfigParameter(RemoteConfigService& service, std::string key, T localDefault)
        : IRemoteConfigParameter(service, std::move(key)), _value(std::move(localDefault)) {
        RefreshValue();
    }

    const T& Value() const { return _value; }
    void OverrideValue(T value) { _value = std::move(value); }
    const T& Expose() const {
        MarkExposed();
        return _value;
    }

private:
    std::string ApplyDefinition(std::string_view text) override {
        auto definition = RemoteConfigDefinition<T>::Parse(text);
        _value = std::move(definition.Value);
        return definition.Group;
    }

    T _value;
};

} // namespace tendrio::app
