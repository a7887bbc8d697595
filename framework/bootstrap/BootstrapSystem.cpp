/*
 * Loads the bootstrap asset before the first scene and drives its items through start-up. OnLoad
 * stores the asset in process state, has PreCache turn its plain objects into items and prepare
 * them, and then runs the passes. Since the asset is stored first, Instance already answers while
 * the services start.
 */
#include "framework/bootstrap/BootstrapSystem.h"

#include "platform/scene/Application.h"
#include "platform/scene/Resources.h"

namespace tendrio {
namespace {

struct Loaded {
    std::shared_ptr<BootstrapSystem> system;
};

} // namespace

void BootstrapSystem::Install() {
    InstallBakeHook();
    Application::Get().BeforeFirstScene.Subscribe(OnLoad);
}

void BootstrapSystem::OnLoad() {
    const auto system = ProcessState<Loaded>().system = Resources::Load<BootstrapSystem>(ResourceName);
    if (!system) return Log::Error("No \"{0}\" Asset is Defined in The Resources Folder", ResourceName);
    system->PreCache();
    system->Startup();
}

BootstrapSystem* BootstrapSystem::Instance() {
    return ProcessState<Loaded>().system.get();
}

void BootstrapSystem::PreCache() {
    TryConvertObjectsToItems();
    for (const auto& item : Items) item->PreCache();
}

void BootstrapSystem::Startup() {
    for (const auto pass : {&BootstrapItem::Load, &BootstrapItem::BindDependencies, &BootstrapItem::InjectDependencies,
                            &BootstrapItem::Configure, &BootstrapItem::Initialize}) {
        for (const auto& item : Items) (item.Value()->*pass)();
    }
}

void BootstrapSystem::TryConvertObjectsToItems() {
    if (Objects.empty()) return;
    Items.clear();
    // Emptying the list here makes a second PreCache keep the items that the first one made.
    for (const auto& object : std::exchange(Objects, {})) {
        const auto* prefab = std::get_if<Template>(&object);
        const auto* asset = std::get_if<std::shared_ptr<ScriptableObject>>(&object);
        // Null entries are dropped and the order is kept, so A, null, B becomes the items A, B.
        if (prefab && *prefab) Items.emplace_back(std::make_shared<BootstrapGameObjectItem>(*prefab));
        if (asset && *asset) Items.emplace_back(std::make_shared<BootstrapScriptableObjectItem>(*asset));
    }
}

} // namespace tendrio
