#include "platform/scene/GameObject.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/scene/World.h"

namespace tendrio {

GameObject& GameObject::Make(std::string name, GameObject* parent, bool active) {
    const std::shared_ptr<GameObject> object(new GameObject(std::move(name)));
    object->_self = object;
    object->_activeSelf = active;
    object->_activeInHierarchy = active && (!parent || parent->_activeInHierarchy);
    if (parent) object->MoveUnder(*parent);
    object->AddComponent<Transform>();
    return *object;
}

GameObject& GameObject::Create(std::string name) {
    return Make(std::move(name), &World::Get().SceneRoots(), true);
}

GameObject& GameObject::CreateInactive(std::string name) {
    return Make(std::move(name), &World::Get().SceneRoots(), false);
}

GameObject& GameObject::AddChild(std::string name) {
    if (!IsAlive()) throw DeadHandleError(typeid(GameObject));
    return Make(std::move(name), this, true);
}

std::string GameObject::Path() const {
    return Parent() ? Parent()->Path() + '/' + _name : _name;
}

void GameObject::SetActive(bool active) {
    if (std::exchange(_activeSelf, active) != active) RefreshActivity();
}

GameObject& GameObject::Root() {
    return Parent() ? Parent()->Root() : *this;
}

void GameObject::SetParent(GameObject* parent, Keep keep) {
    if (parent == Parent() || _dying) return;
    if (parent && parent->IsChildOf(*this))
        throw std::logic_error("\"" + _name + "\" cannot become its own descendant");
    const Vector3 position = _transform->Position(), scale = _transform->WorldScale();
    const Quaternion rotation = _transform->Rotation();
    MoveUnder(parent ? *parent : *Root()._parent);
    if (keep == Keep::WorldPlacement) {
        const Vector3 inherited = parent ? parent->_transform->WorldScale() : Vector3::One();
        const auto own = [](float world, float above) { return above == 0 ? world : world / above; };
        _transform->SetLocalScale({own(scale.x, inherited.x), own(scale.y, inherited.y), own(scale.z, inherited.z)});
        _transform->SetRotation(rotation);
        _transform->SetPosition(position);
    }
    RefreshActivity();
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    return this == &ancestor || (_parent && _parent->IsChildOf(ancestor));
}

int GameObject::SiblingIndex() const {
    return static_cast<int>(std::ranges::find(_parent->_children, this) - _parent->_children.begin());
}

void GameObject::SetSiblingIndex(int index) {
    std::vector<GameObject*>& siblings = _parent->_children;
    std::erase(siblings, this);
    siblings.insert(siblings.begin() + Clamp(index, 0, _parent->ChildCount()), this);
}

GameObject* GameObject::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    for (GameObject* child : _children) {
        if (child->_name != path.substr(0, slash)) continue;
        if (slash == std::string_view::npos) return child;
        if (GameObject* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

GameObject* GameObject::FindDescendant(std::string_view name, Search search) const {
    for (GameObject* child : _children) {
        if (!child->_activeSelf && search == Search::ActiveOnly) continue;
        if (child->_name == name) return child;
        if (GameObject* found = child->FindDescendant(name, search)) return found;
    }
    return nullptr;
}

void GameObject::Destroy() {
    if (!_dying) World::Get().Doom(*this);
}

void GameObject::DestroyImmediately() {
    if (std::exchange(_dying, true)) return;
    RefreshActivity();
    for (Component* component : GetComponentsInChildren<Component>(Search::IncludeInactive))
        component->BeginDestruction();
    FinishDestruction();
}

void GameObject::KeepAcrossScenes() {
    MoveUnder(World::Get().KeptRoots());
    RefreshActivity();
}

bool GameObject::IsKeptAcrossScenes() const {
    return IsChildOf(World::Get().KeptRoots());
}

void GameObject::Attach(Component* component) {
    std::shared_ptr<Component> owned(component);
    if (!IsAlive()) throw DeadHandleError(typeid(GameObject));
    component->_owner = *this;
    if (dynamic_cast<Transform*>(component)) {
        ReplaceTransform(std::move(owned));
    } else {
        _components.push_back(std::move(owned));
    }
    component->OnAttach();
    component->Refresh();
}

void GameObject::ReplaceTransform(std::shared_ptr<Component> transform) {
    Transform* old = std::exchange(_transform, static_cast<Transform*>(transform.get()));
    _components.insert(_components.begin(), std::move(transform));
    if (!old) return;
    _transform->SetLocalRotation(old->LocalRotation());
    _transform->SetLocalScale(old->LocalScale());
    Remove(*old);
}

void GameObject::Remove(Component& component) {
    if (&component == _transform) throw std::logic_error("\"" + _name + "\" cannot lose its transform");
    component.BeginDestruction();
    if (!component.IsAlive()) return;
    component.FinishDestruction();
    std::erase_if(_components, [&](const auto& held) { return held.get() == &component; });
}

void GameObject::MoveUnder(GameObject& parent) {
    if (_parent) std::erase(_parent->_children, this);
    _parent = &parent;
    parent._children.push_back(this);
}

void GameObject::RefreshActivity() {
    // Callbacks activate further objects, so each call works on its own stretch of one shared stack.
    std::vector<Component*>& affected = World::Get().ActivationStack();
    const std::size_t first = affected.size();
    PropagateActivity(affected);
    const std::size_t last = affected.size();
    World::SortByExecutionOrder(std::span(affected).subspan(first));
    for (std::size_t index = first; index < last; ++index) affected[index]->Refresh();
    affected.resize(first);
}

void GameObject::PropagateActivity(std::vector<Component*>& affected) {
    const bool active = _activeSelf && !_dying && (!_parent || _parent->_activeInHierarchy);
    if (std::exchange(_activeInHierarchy, active) == active) return;
    for (const auto& component : _components) affected.push_back(component.get());
    for (GameObject* child : _children) child->PropagateActivity(affected);
}

void GameObject::FinishDestruction() {
    if (!IsAlive()) return;
    _dying = true;
    while (!_children.empty()) _children.back()->FinishDestruction();
    for (const auto& component : _components) component->FinishDestruction();
    if (_parent) std::erase(std::exchange(_parent, nullptr)->_children, this);
    EndLife();
    World::Get().Bury(std::move(_self));
}

} // namespace tendrio
