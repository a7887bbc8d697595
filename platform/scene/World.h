#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/scene/GameObject.h"

namespace tendrio {

/// All objects, and the lists by which their components are called. Only the engine's own files use it.
class World {
public:
    static World& Get();
    World();
    ~World();

    /// The hidden parents of the scene's roots and of those kept across scenes.
    GameObject& SceneRoots() { return _sceneRoots; }
    GameObject& KeptRoots() { return _keptRoots; }

    void RunFirstFrames();
    void RunFrames();
    void RunLateFrames();
    void NotifyFocus(bool focused);
    void NotifyPause(bool paused);
    void NotifyQuit();

    void Doom(GameObject& object) { _doomedObjects.emplace_back(object); }
    void Doom(Component& component) { _doomedComponents.emplace_back(component); }
    /// Destroys what was doomed and frees what was destroyed. Never called from inside a callback.
    void CollectGarbage();
    void DestroyScene() { DestroyChildren(_sceneRoots); }
    void DestroyEverything();

    void Enlist(Component& woken) { _arrivals.push_back(woken.shared_from_this()); }
    /// Holds the memory of something destroyed until the frame's end, for the callers that are still on the stack.
    void Bury(std::shared_ptr<const void> remains) { _graveyard.push_back(std::move(remains)); }
    std::vector<Component*>& ActivationStack() { return _activationStack; }
    static void SortByExecutionOrder(std::span<Component*> components);

private:
    void DestroyChildren(GameObject& holder);
    void AdmitArrivals();
    template <class F>
    void NotifyAll(F notify);

    GameObject _sceneRoots{"Scene"}, _keptRoots{"Kept"};
    /// In execution order; those that woke earlier first.
    std::vector<std::shared_ptr<Component>> _framed;
    std::vector<std::shared_ptr<Component>> _arrivals;
    std::vector<Handle<GameObject>> _doomedObjects;
    std::vector<Handle<Component>> _doomedComponents;
    std::vector<std::shared_ptr<const void>> _graveyard;
    std::vector<Component*> _activationStack;
};

} // namespace tendrio
