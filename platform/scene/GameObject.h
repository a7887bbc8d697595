#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace tendrio {

/// Whether a search of a tree looks at inactive descendants. It always looks at the object that it starts from.
enum class Search { ActiveOnly, IncludeInactive };
/// What stays the same when an object gets another parent.
enum class Keep { LocalPlacement, WorldPlacement };

/// A named node of the scene's tree, with ordered children and components. The tree owns it.
///
/// A pointer or a reference to an object or a component is good until the end of the frame; to keep one, store a
/// Handle.
class GameObject final : public Tracked, public std::enable_shared_from_this<GameObject> {
public:
    /// An active root object of the present scene.
    static GameObject& Create(std::string name);
    /// The same, but nothing added to it wakes before SetActive(true).
    static GameObject& CreateInactive(std::string name);
    /// A last child, active by its own flag.
    GameObject& AddChild(std::string name);
    /// A child with one component.
    template <class T, class... Args>
    T& AddChildWith(std::string name, Args&&... arguments) {
        return AddChild(std::move(name)).AddComponent<T>(std::forward<Args>(arguments)...);
    }

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    /// "A/B/C", from the root.
    std::string Path() const;
    /// From 0 to 31.
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    /// Wakes, enables or disables the components below, inside this call.
    void SetActive(bool active);

    /// Null for a root.
    GameObject* Parent() const;
    GameObject& Root();
    void SetParent(GameObject* parent, Keep keep = Keep::LocalPlacement);
    /// True for the object itself as well.
    bool IsChildOf(const GameObject& ancestor) const;
    /// A live view: copy it before a loop that adds or moves children.
    std::span<GameObject* const> Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    GameObject& Child(int index) const { return *_children.at(index); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(_parent->ChildCount()); }

    /// A child by name, or a descendant by path ("A/B/C"); inactive ones too.
    GameObject* Find(std::string_view path) const;
    /// The first descendant of that name, depth first.
    GameObject* FindDescendant(std::string_view name, Search search = Search::IncludeInactive) const;

    Transform& GetTransform() const { return *_transform; }
    std::span<const std::shared_ptr<Component>> Components() const { return _components; }

    /// On an active object the component wakes inside this call. A Transform takes the place of the present one.
    template <class T, class... Args>
    T& AddComponent(Args&&... arguments) {
        // Through a plain pointer, so that each component type does not instantiate a shared one of its own.
        T* component = new T(std::forward<Args>(arguments)...);
        Attach(component);
        return *component;
    }
    template <class T>
    T& GetOrAddComponent() {
        T* component = GetComponent<T>();
        return component ? *component : AddComponent<T>();
    }

    /// `T` is a component's class or an interface. Null when there is none.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (T* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> matches;
        CollectComponents(matches);
        return matches;
    }
    /// On this object, or else on the nearest ancestor that has one.
    template <class T>
    T* GetComponentInParent() const {
        T* match = GetComponent<T>();
        return match || !Parent() ? match : Parent()->GetComponentInParent<T>();
    }
    template <class T>
    T* GetComponentInChildren(Search search = Search::ActiveOnly) const {
        T* match = nullptr;
        Visit(search, [&](const GameObject& object) { return (match = object.GetComponent<T>()) != nullptr; });
        return match;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(Search search = Search::ActiveOnly) const {
        std::vector<T*> matches;
        Visit(search, [&](const GameObject& object) {
            object.CollectComponents(matches);
            return false;
        });
        return matches;
    }

    /// At the end of the frame, with all below it.
    void Destroy();
    /// Now: for a rebuild that must not find the old objects.
    void DestroyImmediately();
    /// Makes this a root that outlives scene changes.
    void KeepAcrossScenes();
    bool IsKeptAcrossScenes() const;

private:
    friend class World;

    explicit GameObject(std::string name) : _name(std::move(name)) {}
    static GameObject& Make(std::string name, GameObject* parent, bool active);

    /// Depth first, until `visitor` answers true.
    template <class F>
    bool Visit(Search search, const F& visitor) const {
        if (visitor(*this)) return true;
        for (const GameObject* child : _children) {
            if ((child->_activeSelf || search == Search::IncludeInactive) && child->Visit(search, visitor)) return true;
        }
        return false;
    }
    template <class T>
    void CollectComponents(std::vector<T*>& matches) const {
        for (const auto& component : _components) {
            if (T* match = dynamic_cast<T*>(component.get())) matches.push_back(match);
        }
    }

    void Attach(Component* component);
    void ReplaceTransform(std::shared_ptr<Component> transform);
    void Remove(Component& component);
    void MoveUnder(GameObject& parent);
    void RefreshActivity();
    void PropagateActivity(std::vector<Component*>& affected);
    void FinishDestruction();

    std::string _name;
    /// Its own owner from creation until destruction.
    std::shared_ptr<GameObject> _self;
    /// A root's is one of the world's two hidden holders, which have none.
    GameObject* _parent = nullptr;
    std::vector<GameObject*> _children;
    std::vector<std::shared_ptr<Component>> _components;
    Transform* _transform = nullptr;
    int _layer = 0;
    bool _activeSelf = true, _activeInHierarchy = false, _dying = false;
};

inline GameObject* GameObject::Parent() const {
    return _parent && _parent->_parent ? _parent : nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return Owner().GetComponent<T>();
}

} // namespace tendrio
