#include "platform/navigation/NavMeshAgent.h"

#include "platform/async/Time.h"
#include "platform/base/Math.h"
#include "platform/scene/Transform.h"

namespace tendrio {
namespace {

Vector3 NearestIn(const std::optional<Bounds>& area, Vector3 point) {
    if (!area) return point;
    const Vector3 min = area->Min(), max = area->Max();
    return {Clamp(point.x, min.x, max.x), Clamp(point.y, min.y, max.y), Clamp(point.z, min.z, max.z)};
}

void TurnTowards(Transform& transform, Vector3 direction, float mostDegrees) {
    const float facing = transform.Rotation().EulerAngles().z;
    const float turn = DeltaAngle(facing, std::atan2(direction.y, direction.x) * Rad2Deg);
    transform.SetRotation(Quaternion::AroundZ(facing + Clamp(turn, -mostDegrees, mostDegrees)));
}

} // namespace

float NavMeshAgent::RemainingDistance() const {
    return _pathEnd ? Distance(GetTransform().Position(), *_pathEnd) : 0;
}

void NavMeshAgent::OnFrame() {
    if (const auto destination = std::exchange(_requested, std::nullopt)) PlanPath(*destination);
    if (isStopped || RemainingDistance() <= stoppingDistance) {
        _velocity = {};
    } else {
        Walk(Time::DeltaTime());
    }
}

void NavMeshAgent::OnDisable() {
    _requested = _pathEnd = std::nullopt;
    _velocity = {};
}

void NavMeshAgent::PlanPath(Vector3 destination) {
    const Vector3 start = GetTransform().Position();
    if (NearestIn(walkable, start) != start) {
        _pathEnd.reset();
        _status = NavMeshPathStatus::Invalid;
        return;
    }
    _pathEnd = NearestIn(walkable, destination);
    _status = _pathEnd == destination ? NavMeshPathStatus::Complete : NavMeshPathStatus::Partial;
}

void NavMeshAgent::Walk(float seconds) {
    Transform& transform = GetTransform();
    const Vector3 direction = (*_pathEnd - transform.Position()).Normalized();
    const float wayLeft = RemainingDistance() - stoppingDistance;
    const float brakingPace = std::sqrt(2 * acceleration * wayLeft);
    const float pace = std::min({_velocity.Magnitude() + acceleration * seconds, speed, brakingPace});

    _velocity = direction * pace;
    transform.SetPosition(transform.Position() + direction * std::min(pace * seconds, wayLeft));
    TurnTowards(transform, direction, angularSpeed * seconds);
}

} // namespace tendrio
