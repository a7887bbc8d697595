/*
 * Keeps a process-wide list of the enabled renderers and draws them back to front. Each renderer
 * knows its own place in the list, so leaving takes no search; whatever reorders the list must
 * therefore renew those indices.
 */
#include "platform/graphics/Renderer.h"

#include <algorithm>
#include <vector>

#include "platform/base/ProcessState.h"
#include "platform/scene/Transform.h"

namespace tendrio {

struct Renderer::Registry {
    std::vector<Renderer*> showing; ///< Left sorted by each frame, so the next has little to do.
    std::uint32_t made = 0;
};

Renderer::Renderer() : _serial(ProcessState<Registry>().made++) {}

void Renderer::OnEnable() {
    auto& showing = ProcessState<Registry>().showing;
    _registryIndex = showing.size();
    showing.push_back(this);
}

void Renderer::OnDisable() {
    auto& showing = ProcessState<Registry>().showing;
    // The last entry fills the gap: taking A from A, B, C leaves C, B. The order is lost, but
    // DrawAll sorts before it draws.
    showing[_registryIndex] = showing.back();
    showing[_registryIndex]->_registryIndex = _registryIndex;
    showing.pop_back();
}

void Renderer::DrawAll(DrawList& list, const Affine2& worldToPixels) {
    auto& showing = ProcessState<Registry>().showing;
    std::ranges::sort(showing, {}, [](const Renderer* r) { return std::pair(r->_sortingOrder, r->_serial); });
    for (std::size_t i = 0; i < showing.size(); ++i) showing[i]->_registryIndex = i;

    for (const Renderer* renderer : showing) {
        list.SetTransform(worldToPixels * renderer->GetTransform().LocalToWorld());
        renderer->Draw(list);
    }
}

} // namespace tendrio
