/*
 * Chooses a cancellation token by the state of a component: dead, woken or not yet woken.
 */
#include "framework/core/async/AsyncExtensions.h"

#include "framework/core/async/DisabledGameObjectCancellationToken.h"

namespace tendrio {

CancellationToken AsyncExtensions::GetActiveDestroyCancellationToken(const Handle<Component>& component) {
    // Must come first, since the lines below dereference the handle.
    if (!component) return CancellationToken::Cancelled();
    if (component->HasWoken()) return component->DestroyToken();
    return DisabledGameObjectCancellationToken::Retrieve(component->Owner());
}

} // namespace tendrio
