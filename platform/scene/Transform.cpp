/*
 * Works out world placement by walking up the parents on each call; no world value is stored, so
 * moving a parent needs no update below it. Points and rotations use the full three dimensions,
 * while the affine matrices use only x and y.
 */
#include "platform/scene/Transform.h"

#include "platform/scene/GameObject.h"

namespace tendrio {

void Transform::SetLocalRotation(Quaternion rotation) {
    _rotation = rotation;
    // Kept for LocalToParent, so the rotation may change only through here. A turn of 60 degrees
    // about y gives a right axis of (0.5, 0): the tilt shows as a narrower picture.
    _right = (rotation * Vector3{1, 0}).XY();
    _up = (rotation * Vector3{0, 1}).XY();
}

Transform* Transform::Parent() const {
    const GameObject* parent = Owner().Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

Vector3 Transform::Position() const {
    return TransformPoint({});
}

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(Parent() ? Parent()->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const {
    return Parent() ? Parent()->Rotation() * _rotation : _rotation;
}

void Transform::SetRotation(Quaternion rotation) {
    SetLocalRotation(Parent() ? Parent()->Rotation().Inverse() * rotation : rotation);
}

Vector3 Transform::WorldScale() const {
    return Parent() ? Parent()->WorldScale() * _scale : _scale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    for (const Transform* step = this; step; step = step->Parent()) {
        // Scale, then rotation, then position. Unrotated at x = 10 with a scale of 2, a local x of
        // 3 becomes 10 + 3 * 2 = 16.
        local = step->LocalPosition() + step->_rotation * (local * step->_scale);
    }
    return local;
}

Bounds Transform::TransformBounds(const Bounds& local) const {
    Bounds bounds{TransformPoint(local.center), {}};
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of the corner's number picks a side of one axis: 5 is binary 101, so x and z
        // are at +1 and y at -1.
        const auto side = [corner](int axis) { return corner >> axis & 1 ? 1.0f : -1.0f; };
        bounds.Encapsulate(TransformPoint(local.center + local.extents * Vector3{side(0), side(1), side(2)}));
    }
    return bounds;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Undoes the outermost ancestor first, then this step in reverse order: from 16 in the example
    // of TransformPoint, (16 - 10) / 2 = 3.
    const Vector3 inParent = Parent() ? Parent()->InverseTransformPoint(world) : world;
    const Vector3 scaled = _rotation.Inverse() * (inParent - LocalPosition());
    const auto unscale = [](float value, float scale) { return scale == 0 ? 0 : value / scale; };
    return {unscale(scaled.x, _scale.x), unscale(scaled.y, _scale.y), unscale(scaled.z, _scale.z)};
}

Affine2 Transform::LocalToWorld() const {
    Affine2 result = LocalToParent();
    for (const Transform* step = Parent(); step; step = step->Parent()) result = step->LocalToParent() * result;
    return result;
}

} // namespace tendrio
