/*
 * Lends an object's lifetime as a token through a helper child, which is made on the first request
 * and found again on later ones.
 */
#include "framework/core/async/DisabledGameObjectCancellationToken.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/layout/LayoutGroup.h"

namespace tendrio {

CancellationToken DisabledGameObjectCancellationToken::Retrieve(GameObject& target) {
    // Only direct children are searched, which is where the helper is put.
    for (const GameObject* child : target.Children()) {
        if (const auto* lender = child->GetComponent<DisabledGameObjectCancellationToken>())
            return lender->DestroyToken();
    }
    GameObject& child = target.AddChild("GameObject Cancellation Token");
    // Under a layout group the helper would otherwise be given a place among the visible children.
    if (target.GetComponent<LayoutGroup>()) child.AddComponent<LayoutElement>().settings.ignoreLayout = true;
    return child.AddComponent<DisabledGameObjectCancellationToken>().DestroyToken();
}

// Relies on the component sitting on a child, as Retrieve arranges; on a root there is no parent
// to return.
GameObject& DisabledGameObjectCancellationToken::Context() const {
    return *Owner().Parent();
}

} // namespace tendrio
