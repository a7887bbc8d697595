#pragma once

#include "platform/scene/Transform.h"

namespace tendrio {

/// Keeps its object at an offset from a target, for as long as there is one.
class PositionConstraint : public Component {
public:
    /// Moves the object at once.
    void Follow(Transform& target, Vector3 offset) {
        _target = target;
        _offset = offset;
        OnLateFrame();
    }
    void Release() { _target = nullptr; }

private:
    /// Before those that read the position late in the frame.
    int ExecutionOrder() const override { return -10; }
    void OnLateFrame() override {
        if (_target) GetTransform().SetPosition(_target->Position() + _offset);
    }

    Handle<Transform> _target;
    Vector3 _offset;
};

} // namespace tendrio
