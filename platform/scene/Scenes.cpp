/*
 * Holds the registered scene builders and a queue of loads, and swaps the present scene for the
 * next. LoadAsync only queues; AdvanceLoads moves the front load on by one step a call, so a load
 * that may not activate yet holds back those behind it. Once prepared and allowed, a load goes to
 * Activate, which clears the old scene before the new builder runs.
 */
#include "platform/scene/Scenes.h"

#include <algorithm>
#include <deque>

#include "platform/base/Log.h"
#include "platform/base/ProcessState.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"

namespace tendrio {
namespace {

struct Entry {
    std::string name;
    Scenes::Builder builder;
};

struct Catalogue {
    // An entry's position is its build index. Adding at the end of a deque moves no element, so a
    // builder may register scenes while it runs from its own entry.
    std::deque<Entry> entries;
    std::deque<std::shared_ptr<SceneLoad>> loads;
    int active = -1;
};

Catalogue& State() {
    return ProcessState<Catalogue>();
}

} // namespace

void Scenes::Register(std::string name, Builder builder) {
    State().entries.push_back({std::move(name), std::move(builder)});
}

std::optional<int> Scenes::BuildIndexOf(std::string_view name) {
    const auto& entries = State().entries;
    const auto entry = std::ranges::find(entries, name, &Entry::name);
    if (entry == entries.end()) return std::nullopt;
    return static_cast<int>(entry - entries.begin());
}

int Scenes::RequireBuildIndex(std::string_view name) {
    if (const auto index = BuildIndexOf(name)) return *index;
    throw std::invalid_argument(fmt::format("There is no scene \"{}\"", name));
}

std::shared_ptr<SceneLoad> Scenes::LoadAsync(std::string_view name) {
    return LoadAsync(RequireBuildIndex(name));
}

std::shared_ptr<SceneLoad> Scenes::LoadAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= std::ssize(State().entries)) {
        throw std::invalid_argument(fmt::format("There is no scene with the build index {}", buildIndex));
    }
    const auto load = State().loads.emplace_back(std::make_shared<SceneLoad>());
    load->_buildIndex = buildIndex;
    return load;
}

std::string Scenes::ActiveName() {
    return State().active < 0 ? "" : State().entries[State().active].name;
}

int Scenes::ActiveBuildIndex() {
    return State().active;
}

std::span<GameObject* const> Scenes::SceneRoots() {
    return World::Get().SceneRoots().Children();
}

std::vector<GameObject*> Scenes::Roots() {
    std::vector<GameObject*> roots(SceneRoots().begin(), SceneRoots().end());
    std::ranges::copy(World::Get().KeptRoots().Children(), std::back_inserter(roots));
    return roots;
}

GameObject* Scenes::Find(std::string_view name, Search search) {
    GameObject* found = World::Get().SceneRoots().FindDescendant(name, search);
    return found ? found : World::Get().KeptRoots().FindDescendant(name, search);
}

void Scenes::Activate(int buildIndex) {
    World& world = World::Get();
    world.DestroyScene();
    world.CollectGarbage();
    // Set before the builder runs, so code in it that asks for the active scene gets the new one.
    State().active = buildIndex;

    // While the holder is inactive, nothing that the builder puts under it can wake.
    world.SceneRoots().SetActive(false);
    Log::Exceptions([&] {
        State().entries[buildIndex].builder();
        // Handlers get a copy of the list, since they may add or move roots. If the builder
        // throws, they are not called.
        BakeHook().Raise(std::vector(SceneRoots().begin(), SceneRoots().end()));
    });
    world.SceneRoots().SetActive(true);
}

void Scenes::AdvanceLoads() {
    // Abandoned loads count as done and leave here, wherever they stand in the queue.
    std::erase_if(State().loads, [](const auto& load) { return load->IsDone(); });
    if (State().loads.empty()) return;
    const std::shared_ptr<SceneLoad> load = State().loads.front();
    if (load->_progress < SceneLoad::Prepared) {
        // Progress goes 0, 0.45, 0.9 over two calls, so the third call is the first that can
        // activate.
        load->_progress += SceneLoad::Prepared / 2;
    } else if (load->_allowActivation) {
        State().loads.pop_front();
        Activate(load->_buildIndex);
        load->_progress = 1;
        load->_done.TrySetResult();
    }
}

} // namespace tendrio
