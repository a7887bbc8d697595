#pragma once

#include <memory>
#include <variant>
#include <vector>

#include "framework/bootstrap/BootstrapItem.h"
#include "framework/core/values/SerializeReferenceInstance.h"

namespace tendrio {

/// The asset that lists the app-wide services, and starts them before the first scene. Each pass walks the whole list
/// before the next begins, so a service that wakes finds all others registered and its own references filled.
class BootstrapSystem : public ScriptableObject, public IPreCache {
public:
    static constexpr const char* ResourceName = "Bootstrap System";

    /// Has the engine bake what it builds, and call OnLoad before the first scene.
    static void Install();
    static void OnLoad();
    /// Null before OnLoad, and when there is no asset.
    static BootstrapSystem* Instance();

    void PreCache() override;
    void Startup();

    /// In start-up order.
    std::vector<SerializeReferenceInstance<BootstrapItem>> Items;
    /// The list in its plain form. When it holds anything, the bake makes it the items.
    std::vector<std::variant<Template, std::shared_ptr<ScriptableObject>>> Objects;

private:
    void TryConvertObjectsToItems();
};

} // namespace tendrio
