/*
 * Builds object trees from recipes: the root gets its parent first, then its contents, then the
 * bake, and wakes last.
 */
#include "platform/scene/Template.h"

#include "platform/base/ProcessState.h"

namespace tendrio {

GameObject& Template::InstantiateInactive(GameObject* parent) const {
    GameObject* root = &GameObject::CreateInactive(name);
    root->SetParent(parent);
    build(*root);
    BakeHook().Raise({&root, 1});
    return *root;
}

GameObject& Template::Instantiate(GameObject* parent) const {
    GameObject& root = InstantiateInactive(parent);
    root.SetActive(true);
    return root;
}

Event<std::span<GameObject* const>>& BakeHook() {
    // A type of its own gives this event its own ProcessState, apart from other events with the
    // same argument.
    struct Hook : Event<std::span<GameObject* const>> {};
    return ProcessState<Hook>();
}

} // namespace tendrio
