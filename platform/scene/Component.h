#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/async/Cancellation.h"
#include "platform/base/Handle.h"

namespace tendrio {

class GameObject;
class Transform;

/// One piece of an object's behaviour. Its object owns it; everybody else stores a Handle.
///
/// It is created (OnCreate) inside the call that first makes its object active in the hierarchy, and then enabled. Its
/// operations may be called before that. The constructor has no object yet: set-up that needs one goes in OnAttach. An
/// exception out of a callback is logged.
class Component : public Tracked, public std::enable_shared_from_this<Component> {
public:
    virtual ~Component() = default;

    /// These throw once the component is destroyed.
    GameObject& Owner() const { return *_owner; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    /// Shorthands for the owner's, defined in GameObject.h.
    template <class T>
    T* GetComponent() const;
    void SetActive(bool active) const;
    bool ActiveSelf() const;
    bool ActiveInHierarchy() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// True from OnEnable until OnDisable.
    bool IsActiveAndEnabled() const { return _running; }
    bool HasWoken() const { return _woken; }

    /// Removes this component alone, at the end of the frame.
    void Destroy();
    /// Cancelled just before OnDestroy.
    CancellationToken DestroyToken() const;

protected:
    /// Lower goes first: among those woken by one call, and in every frame. It must not change.
    virtual int ExecutionOrder() const { return 0; }

    /// Inside AddComponent, also on an inactive object.
    virtual void OnAttach() {}
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnFirstFrame() {}
    virtual void OnDisable() {}
    virtual void OnFocus(bool /*focused*/) {}
    /// Paused means minimised: no frames run.
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnQuit() {}
    /// Only for a component that has woken. What is destroyed along with it is still alive.
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;

    // Override these as any other. The defaults take the component off the frame's lists, so idle ones cost nothing.
    virtual void OnFrame() { _wantsFrames = false; }
    virtual void OnLateFrame() { _wantsLateFrames = false; }

    void Refresh();
    void BeginDestruction();
    void FinishDestruction();

    Handle<GameObject> _owner;
    mutable std::optional<CancellationSource> _destruction;
    bool _enabled = true, _woken = false, _running = false, _started = false, _dying = false;
    bool _wantsFrames = true, _wantsLateFrames = true;
};

} // namespace tendrio
