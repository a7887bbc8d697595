#include "platform/scene/Component.h"

#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace tendrio {

Transform& Component::GetTransform() const {
    return Owner().GetTransform();
}
const std::string& Component::Name() const {
    return Owner().Name();
}
void Component::SetActive(bool active) const {
    Owner().SetActive(active);
}
bool Component::ActiveSelf() const {
    return Owner().ActiveSelf();
}
bool Component::ActiveInHierarchy() const {
    return _owner && _owner->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (std::exchange(_enabled, enabled) != enabled && _woken) Refresh();
}

void Component::Destroy() {
    if (IsAlive()) World::Get().Doom(*this);
}

CancellationToken Component::DestroyToken() const {
    if (_dying) return CancellationToken::Cancelled();
    if (!_destruction) _destruction.emplace();
    return _destruction->Token();
}

void Component::Refresh() {
    if (!_woken && !_dying && ActiveInHierarchy()) {
        _woken = true;
        World::Get().Enlist(*this);
        Log::Exceptions([this] { OnCreate(); });
    }
    const bool running = _woken && _enabled && !_dying && ActiveInHierarchy();
    if (std::exchange(_running, running) == running) return;
    Log::Exceptions([&] { running ? OnEnable() : OnDisable(); });
}

void Component::BeginDestruction() {
    if (std::exchange(_dying, true)) return;
    Refresh();
    if (_destruction) _destruction->Cancel();
    if (_woken) Log::Exceptions([this] { OnDestroy(); });
}

void Component::FinishDestruction() {
    _dying = true;
    _owner = nullptr;
    EndLife();
    World::Get().Bury(shared_from_this());
}

} // namespace tendrio
