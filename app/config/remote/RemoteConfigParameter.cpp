/*
 * Gives a parameter its served value, group and source, and passes checkpoint and exposure
 * requests on to the service that owns the test state. The service must hold its fetched values
 * before a parameter is made, because construction reads them.
 */
#include "app/config/remote/RemoteConfigParameter.h"

#include "app/config/remote/RemoteConfigService.h"

namespace tendrio::app {

bool IsDefaultGroup(std::string_view name) {
    return EqualsIgnoreCase(name, DefaultGroupName);
}

IRemoteConfigParameter::IRemoteConfigParameter(RemoteConfigService& service, std::string key)
    : _service(service), _key(std::move(key)) {}

const RemoteTestingStageCheckpoint& IRemoteConfigParameter::Checkpoint() const {
    return _service->GetCheckpoint(*this);
}

void IRemoteConfigParameter::MarkExposed() const {
    _service->MarkParameterExposed(*this);
}

void IRemoteConfigParameter::RefreshValue() {
    const auto text = TryGetConfig();
    if (!text) return;
    try {
        // ApplyDefinition comes first: it throws before changing anything, so after a malformed
        // text the value, group and source still belong together.
        _group = ApplyDefinition(*text);
        _source = ValueSource::Remote;
    } catch (const MappingError&) {
        Log::Error("Exception Parsing Remote Value ({}) From ({})", _key, *text);
        Log::Exception();
    }
}

std::optional<std::string> IRemoteConfigParameter::TryGetConfig() const {
    // The environment's own text hides the plain one, even if it then fails to parse.
    if (const auto text = _service->GetEnvironmentValue(_key)) {
        Log::Info("Using {0} Parameter for {1}", NameOf(BuildEnvironment()), _key);
        return text;
    }
    if (const auto text = _service->GetValue(_key)) {
        Log::Info("Using Global Parameter for " + _key);
        return text;
    }
    Log::Warning("Neither Environment or Global ({}) Remote Config Value Found", _key);
    return std::nullopt;
}

} // namespace tendrio::app
