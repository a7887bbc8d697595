#pragma once

#include "platform/base/Bounds.h"
#include "platform/scene/Component.h"

namespace tendrio {

enum class NavMeshPathStatus { Complete, Partial, Invalid };

/// Walks its object to a destination in a straight line, in world units and game time: it speeds up, brakes in time,
/// and turns its x axis the way it goes.
class NavMeshAgent : public Component {
public:
    float speed = 3.5f;
    /// In degrees a second.
    float angularSpeed = 120;
    float acceleration = 8;
    float stoppingDistance = 0;
    /// It stands still, and keeps its path.
    bool isStopped = false;
    /// A path that starts outside is invalid, and one that would leave ends at the edge. None is no limit.
    std::optional<Bounds> walkable;

    /// The path is pending until the agent's next frame.
    void SetDestination(Vector3 destination) { _requested = destination; }
    bool PathPending() const { return _requested.has_value(); }
    NavMeshPathStatus PathStatus() const { return _status; }
    float RemainingDistance() const;
    Vector3 Velocity() const { return _velocity; }

private:
    void OnFrame() override;
    void OnDisable() override;
    void PlanPath(Vector3 destination);
    void Walk(float seconds);

    std::optional<Vector3> _requested, _pathEnd;
    NavMeshPathStatus _status = NavMeshPathStatus::Complete;
    Vector3 _velocity;
};

} // namespace tendrio
