#pragma once

#include <ranges>
#include <vector>

#include "framework/core/values/PhysicsValues.h"
#include "platform/base/Color.h"
#include "platform/scene/Scenes.h"

namespace tendrio {

class Camera;
class Canvas;
class RectTransform;

/// Small operations on the engine's objects that the framework and the app share.
namespace EngineExtensions {

constexpr Color SetAlpha(Color color, float alpha) {
    return color.WithAlpha(alpha);
}

constexpr bool Contains(LayerMask mask, LayerField layer) {
    return (mask & layer.Mask()) != 0;
}
constexpr bool Contains(LayerMask mask, int layer) {
    return Contains(mask, LayerField{layer});
}

template <class T>
T& GetOrAddComponent(const Component& sibling) {
    return sibling.Owner().GetOrAddComponent<T>();
}

/// In the present scene, without the objects that are kept across scenes.
template <class T>
std::vector<T*> GetComponents(Search search) {
    std::vector<T*> matches;
    for (const GameObject* root : Scenes::SceneRoots()) {
        if (!root->ActiveSelf() && search == Search::ActiveOnly) continue;
        for (T* match : root->GetComponentsInChildren<T>(search)) matches.push_back(match);
    }
    return matches;
}

template <class T>
T* GetComponent(Search search) {
    const std::vector<T*> matches = GetComponents<T>(search);
    return matches.empty() ? nullptr : matches.front();
}

/// The object of the collider's body, or else its own.
GameObject& GetRoot(const Collider& collider);

void SetActive(const std::ranges::input_range auto& objects, bool active) {
    for (const auto& object : objects) object->SetActive(active);
}

/// Covers the parent exactly, at scale 1.
void FillParent(RectTransform& rect);

/// The camera that draws a canvas: none, since every canvas of this engine is an overlay above the world.
inline Camera* GetRenderCamera(const Canvas&) {
    return nullptr;
}

constexpr Vector2 GetClosestPoint(const Rect& rect, Vector2 point) {
    return {Clamp(point.x, rect.x, rect.Max().x), Clamp(point.y, rect.y, rect.Max().y)};
}

/// One box around renderers or colliders, enabled or not.
Bounds CalculateBounds(const std::ranges::random_access_range auto& list) {
    Bounds bounds = std::ranges::empty(list) ? Bounds{} : list[0]->WorldBounds();
    for (const auto& item : list) {
        bounds.Encapsulate(item->WorldBounds().Min());
        bounds.Encapsulate(item->WorldBounds().Max());
    }
    return bounds;
}

} // namespace EngineExtensions
} // namespace tendrio
