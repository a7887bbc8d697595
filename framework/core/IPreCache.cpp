/*
 * Gathers the bake steps of all given trees into one list before running any, so that Order holds
 * across roots and not just within one.
 */
#include "framework/core/IPreCache.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/base/ProcessState.h"
#include "platform/scene/Template.h"

namespace tendrio {

void Bake(std::span<GameObject* const> roots) {
    std::vector<IPreCache*> steps;
    for (const GameObject* root : roots) {
        std::ranges::copy(root->GetComponentsInChildren<IPreCache>(Search::IncludeInactive), std::back_inserter(steps));
    }
    // Stable, so steps of equal Order run in the order they were gathered.
    std::ranges::stable_sort(steps, {}, &IPreCache::Order);
    // Each step is guarded by itself, so a throwing one doesn't stop those after it.
    for (IPreCache* step : steps) Log::Exceptions([step] { step->PreCache(); });
}

void InstallBakeHook() {
    struct Installation {
        Subscription hook = BakeHook().SubscribeScoped(Bake);
    };
    ProcessState<Installation>();
}

} // namespace tendrio
