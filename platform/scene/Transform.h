#pragma once

#include "platform/base/Bounds.h"
#include "platform/scene/Component.h"

namespace tendrio {

/// An object's place under its parent; y is up. Every object has exactly one. World values are worked out when asked
/// for, so they are right at once, also on inactive objects.
class Transform : public Component {
public:
    /// A UI rect derives these from its anchors.
    virtual Vector3 LocalPosition() const { return _position; }
    virtual void SetLocalPosition(Vector3 position) { _position = position; }

    Quaternion LocalRotation() const { return _rotation; }
    void SetLocalRotation(Quaternion rotation);
    /// The turn within the picture's plane, in degrees, counter-clockwise.
    float LocalAngle() const { return _rotation.EulerAngles().z; }
    void SetLocalAngle(float degrees) { SetLocalRotation(Quaternion::AroundZ(degrees)); }

    Vector3 LocalScale() const { return _scale; }
    void SetLocalScale(Vector3 scale) { _scale = scale; }
    void SetLocalScale(float uniform) { _scale = Vector3::Splat(uniform); }

    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    /// The product of the scales up the tree.
    Vector3 WorldScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    /// The least box in the world that holds a local one.
    Bounds TransformBounds(const Bounds& local) const;
    /// An axis with a scale of zero gives 0.
    Vector3 InverseTransformPoint(Vector3 world) const;

    /// As the orthographic view sees them.
    Affine2 LocalToParent() const { return LocalToParentAt(LocalPosition().XY()); }
    Affine2 LocalToParentAt(Vector2 position) const { return {_right * _scale.x, _up * _scale.y, position}; }
    Affine2 LocalToWorld() const;

    /// Null for a root.
    Transform* Parent() const;

private:
    Vector3 _position, _scale = Vector3::One();
    Quaternion _rotation;
    Vector2 _right{1, 0}, _up{0, 1};
};

} // namespace tendrio
