#pragma once

#include "platform/async/Task.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/Transform.h"

namespace tendrio::app {

/// Walks that can be awaited, one at a time, for the `NavMeshAgent` on its object.
class AsyncNavMeshAgent : public Component {
public:
    /// Puts the object back where it was locked and frees the agent: on Dispose, or else at the end of its life.
    class [[nodiscard]] PlacementHandle {
    public:
        explicit PlacementHandle(AsyncNavMeshAgent& agent);
        PlacementHandle(const PlacementHandle&) = delete;
        PlacementHandle& operator=(const PlacementHandle&) = delete;
        ~PlacementHandle() { Dispose(); }

        void Dispose();

    private:
        Handle<AsyncNavMeshAgent> _agent;
        Vector3 _position;
        Quaternion _rotation;
    };

    /// For its speeds and its velocity.
    NavMeshAgent& Agent() const { return *_agent; }

    void StopNavigation();
    void GoTo(Vector3 destination);
    /// Ends on arrival, or as cancelled when it is replaced. Throws std::logic_error when the agent is stopped by other
    /// means or there is no path.
    Task<> GoToAsync(Vector3 destination, CancellationToken cancellation = {});

    /// Switches the agent off, so that something else can move the object.
    PlacementHandle LockPlacement();
    void FreePlacement() { _agent->SetEnabled(true); }

private:
    void OnCreate() override;
    bool HasArrived() const;

    Handle<NavMeshAgent> _agent;
    CancellationSource _walk;
};

} // namespace tendrio::app
