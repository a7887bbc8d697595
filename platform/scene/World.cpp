/*
 * Owns the two hidden root holders and drives the components' callbacks. Woken components wait
 * among the arrivals until RunFirstFrames admits them to the ordered list that the frame loops
 * walk. Doomed and destroyed things likewise wait for CollectGarbage, so callbacks can create and
 * destroy without disturbing a loop.
 */
#include "platform/scene/World.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/base/ProcessState.h"

namespace tendrio {

World& World::Get() {
    return ProcessState<World>();
}

World::World() {
    // The holders have no parent to take their activity from, so it is set by hand; roots below
    // them could not become active otherwise.
    _sceneRoots._activeInHierarchy = _keptRoots._activeInHierarchy = true;
}

World::~World() {
    DestroyEverything();
}

void World::SortByExecutionOrder(std::span<Component*> components) {
    // Sorting allocates, and nearly every list is in order already.
    if (std::ranges::is_sorted(components, {}, &Component::ExecutionOrder)) return;
    // Stable, so components of equal order keep the sequence in which they were collected.
    std::ranges::stable_sort(components, {}, &Component::ExecutionOrder);
}

void World::AdmitArrivals() {
    for (auto& arrival : _arrivals) {
        // The upper bound places an arrival behind its equals: order 0 goes to index 2 of [0, 0,
        // 5].
        const auto place = std::ranges::upper_bound(_framed, arrival->ExecutionOrder(), {}, &Component::ExecutionOrder);
        _framed.insert(place, std::move(arrival));
    }
    _arrivals.clear();
}

void World::RunFirstFrames() {
    // OnFirstFrame may wake further components; they land among the arrivals, and another round
    // starts them in the same frame.
    do {
        AdmitArrivals();
        for (const auto& component : _framed) {
            // The order of the tests matters: a component that is not running is not marked as
            // started, so its first frame is still to come.
            if (!component->_running || std::exchange(component->_started, true)) continue;
            Log::Exceptions([&] { component->OnFirstFrame(); });
        }
    } while (!_arrivals.empty());
}

void World::RunFrames() {
    RunFirstFrames();
    for (const auto& component : _framed) {
        if (component->_running && component->_started && component->_wantsFrames)
            Log::Exceptions([&] { component->OnFrame(); });
    }
}

void World::RunLateFrames() {
    // Starts what woke during OnFrame, so that OnFirstFrame comes before its first OnLateFrame.
    RunFirstFrames();
    for (const auto& component : _framed) {
        if (component->_running && component->_started && component->_wantsLateFrames)
            Log::Exceptions([&] { component->OnLateFrame(); });
    }
}

template <class F>
void World::NotifyAll(F notify) {
    std::vector<Component*> components = _keptRoots.GetComponentsInChildren<Component>();
    std::ranges::copy(_sceneRoots.GetComponentsInChildren<Component>(), std::back_inserter(components));
    SortByExecutionOrder(components);
    for (Component* component : components) {
        // Tested right before each call, because an earlier callback may have deactivated this
        // one.
        if (component->_woken && component->ActiveInHierarchy()) Log::Exceptions([&] { notify(*component); });
    }
}

void World::NotifyFocus(bool focused) {
    NotifyAll([focused](Component& component) { component.OnFocus(focused); });
}
void World::NotifyPause(bool paused) {
    NotifyAll([paused](Component& component) { component.OnPause(paused); });
}
void World::NotifyQuit() {
    NotifyAll([](Component& component) { component.OnQuit(); });
}

void World::CollectGarbage() {
    // Destruction may doom more. Each list is swapped for an empty one before its walk, so
    // additions wait for the next round.
    while (!_doomedObjects.empty() || !_doomedComponents.empty()) {
        for (const Handle<Component>& component : std::exchange(_doomedComponents, {})) {
            if (component) Log::Exceptions([&] { component->Owner().Remove(*component); });
        }
        for (const Handle<GameObject>& object : std::exchange(_doomedObjects, {})) {
            if (object) object->DestroyImmediately();
        }
    }
    std::erase_if(_framed, [](const auto& component) {
        return !component->IsAlive() || (!component->_wantsFrames && !component->_wantsLateFrames);
    });
    // A destructor may bury more.
    while (!_graveyard.empty()) std::exchange(_graveyard, {});
}

void World::DestroyChildren(GameObject& holder) {
    // All are disabled before the first is destroyed, and all hear of their end before the first is gone.
    holder.SetActive(false);
    // The search includes inactive objects, so components on those switched off by their own flag
    // hear of the end too.
    for (Component* component : holder.GetComponentsInChildren<Component>(Search::IncludeInactive)) {
        component->BeginDestruction();
    }
    while (holder.ChildCount() > 0) holder.Child(0).DestroyImmediately();
    holder.SetActive(true);
}

void World::DestroyEverything() {
    // Destroying one tree may create objects in the other, so both are cleared until neither has
    // any.
    while (_sceneRoots.ChildCount() + _keptRoots.ChildCount() > 0) {
        DestroyChildren(_sceneRoots);
        DestroyChildren(_keptRoots);
    }
    _arrivals.clear();
    CollectGarbage();
}

} // namespace tendrio
