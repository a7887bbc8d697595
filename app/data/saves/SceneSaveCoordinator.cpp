/*
 * Connects a scene's save sources to their documents and keeps a process-wide table of
 * coordinators by scene name. PreCache collects the sources and callbacks, OnCreate registers the
 * coordinator, and Load then makes one handler for each source, fills the sources from the block,
 * hooks them and runs the callbacks.
 */
#include "app/data/saves/SceneSaveCoordinator.h"

#include <algorithm>

#include "app/data/saves/SaveService.h"
#include "framework/core/EngineExtensions.h"
#include "framework/injection/DependencyLocator.h"
#include "protocol/Path.h"

namespace tendrio::app {
namespace {

struct Registry {
    StringMap<Handle<SceneSaveCoordinator>> byScene;
};

auto& Coordinators() {
    return ProcessState<Registry>().byScene;
}

} // namespace

void SceneSaveCoordinator::Manager::Register(SceneSaveCoordinator& coordinator) {
    // emplace leaves an existing entry alone, so the first coordinator stays registered when a
    // second one throws.
    if (!Coordinators().emplace(coordinator.Scene(), coordinator).second)
        throw std::invalid_argument(fmt::format("Scene ({}) Already Has a Coordinator", coordinator.Scene()));
}

void SceneSaveCoordinator::Manager::Unregister(const SceneSaveCoordinator& coordinator) {
    // A coordinator that was refused as a duplicate must not remove the entry of the first one
    // when it is destroyed.
    if (TryGet(coordinator.Scene()) == &coordinator) Coordinators().erase(coordinator.Scene());
}

SceneSaveCoordinator* SceneSaveCoordinator::Manager::TryGet(std::string_view scene) {
    const auto entry = Coordinators().find(scene);
    return entry == Coordinators().end() ? nullptr : entry->second.Get();
}

SceneSaveCoordinator& SceneSaveCoordinator::Manager::Get(std::string_view scene) {
    if (SceneSaveCoordinator* coordinator = TryGet(scene)) return *coordinator;
    throw std::invalid_argument(fmt::format("No Scene Coordinator Found For Scene ({})", scene));
}

void SceneSaveCoordinator::BindDependencies() {
    DependencyLocator::BindBehaviour(this);
}

void SceneSaveCoordinator::PreCache() {
    const auto sources = EngineExtensions::GetComponents<ISource>(Search::IncludeInactive);
    auto callbacks = EngineExtensions::GetComponents<ICallback>(Search::IncludeInactive);
    // Callbacks of equal order keep the order in which they were found.
    std::ranges::stable_sort(callbacks, {}, &ICallback::Order);
    _sources.assign(sources.begin(), sources.end());
    _callbacks.assign(callbacks.begin(), callbacks.end());
}

void SceneSaveCoordinator::OnCreate() {
    _scene = Scenes::ActiveName();
    Manager::Register(*this);
}

std::string SceneSaveCoordinator::GetSaveCollection(std::string_view scene) {
    return DependencyLocator::Resolve<SaveService>().GetChildCollection(scene);
}

std::string SceneSaveCoordinator::GetDocument(std::string_view id) const {
    return protocol::ChildOf(GetSaveCollection(_scene), id);
}

void SceneSaveCoordinator::Load(const SaveDataBlock& block) {
    // Dropping the old handlers ends their hooks, so loading again does not save each change
    // twice.
    _handlers.clear();
    for (const auto& reference : _sources) {
        if (ISource* source = reference.Value()) _handlers.emplace_back(*source, GetDocument(source->SaveID()));
    }
    // All sources are loaded before one is hooked, so a change that loading sets off in another
    // source is not saved. If a document does not fit its record, the exception leaves here with
    // no source hooked and no callback run.
    for (const SaveHandler& handler : _handlers) handler.Load(block);
    for (SaveHandler& handler : _handlers) handler.Hook();
    for (const auto& reference : _callbacks) {
        if (ICallback* callback = reference.Value()) callback->OnSceneSaveLoaded();
    }
}

} // namespace tendrio::app
