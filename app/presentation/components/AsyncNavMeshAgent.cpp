/*
 * Turns a NavMeshAgent's walk into a task that checks it frame by frame until it arrives, fails or
 * is cancelled. GoTo and LockPlacement both end the walk under way, so one cancellation source is
 * enough. The handle from LockPlacement later restores the object and switches the agent on again.
 */
#include "app/presentation/components/AsyncNavMeshAgent.h"

#include "platform/async/Waits.h"
#include "platform/scene/GameObject.h"

namespace tendrio::app {

AsyncNavMeshAgent::PlacementHandle::PlacementHandle(AsyncNavMeshAgent& agent)
    : _agent(agent), _position(agent.GetTransform().Position()), _rotation(agent.GetTransform().Rotation()) {}

void AsyncNavMeshAgent::PlacementHandle::Dispose() {
    // Clearing the handle first makes a second call, such as the destructor's after an explicit
    // Dispose, do nothing.
    const auto agent = std::exchange(_agent, nullptr);
    if (!agent) return;
    agent->GetTransform().SetPosition(_position);
    agent->GetTransform().SetRotation(_rotation);
    agent->FreePlacement();
}

void AsyncNavMeshAgent::OnCreate() {
    _agent = GetComponent<NavMeshAgent>();
}

void AsyncNavMeshAgent::StopNavigation() {
    _agent->isStopped = true;
    _walk.Cancel();
}

void AsyncNavMeshAgent::GoTo(Vector3 destination) {
    StopNavigation();
    _agent->isStopped = false;
    _agent->SetDestination(destination);
}

Task<> AsyncNavMeshAgent::GoToAsync(Vector3 destination, CancellationToken cancellation) {
    GoTo(destination);
    // This must follow GoTo, which cancels whatever _walk holds and would end the new walk at
    // once.
    _walk = CancellationSource::Linked(cancellation, DestroyToken());
    const CancellationToken token = _walk.Token();
    do {
        // A walk ended by StopNavigation leaves here as cancelled, before the isStopped check
        // could report it as an error.
        co_await NextFrame(token);
        if (_agent->isStopped) throw std::logic_error("Agent Stopped");
        if (!_agent->PathPending() && _agent->PathStatus() == NavMeshPathStatus::Invalid)
            throw std::logic_error("Path Invalid");
    } while (!HasArrived());
    _agent->isStopped = true;
}

bool AsyncNavMeshAgent::HasArrived() const {
    constexpr float ExtraStoppingDistance = 0.1f, RestingSpeed = 0.1f;
    // With a stoppingDistance of 0.5 the agent counts as arrived within 0.6, once its speed is
    // down to 0.1.
    return !_agent->PathPending() && _agent->PathStatus() == NavMeshPathStatus::Complete &&
           _agent->RemainingDistance() <= _agent->stoppingDistance + ExtraStoppingDistance &&
           _agent->Velocity().Magnitude() <= RestingSpeed;
}

AsyncNavMeshAgent::PlacementHandle AsyncNavMeshAgent::LockPlacement() {
    _agent->SetEnabled(false);
    StopNavigation();
    return PlacementHandle(*this);
}

} // namespace tendrio::app
