#pragma once

#include <vector>

#include "platform/scene/Template.h"

namespace tendrio::game {

/// The copies of one template that a frame draws with, handed out in the same order every frame. It grows when a frame
/// needs more than any before, and never shrinks.
class ObjectPool {
public:
    void Open(Template source, GameObject& parent);
    /// Makes hidden copies until there are `count`.
    void Prewarm(int count);
    /// Hides the copies that this frame did not take.
    void EndFrame();

protected:
    using ViewFinder = Component* (*)(GameObject&);
    explicit ObjectPool(ViewFinder findView) : _findView(findView) {}

    Component* Take();
    void Rewind() { _cursor = 0; }

private:
    struct Item {
        Handle<GameObject> object;
        Handle<Component> view;
    };

    void Grow();

    ViewFinder _findView;
    Template _source;
    Handle<GameObject> _parent;
    std::vector<Item> _items;
    std::size_t _cursor = 0;
    std::size_t _shown = 0;
};

template <class View>
class ViewPool : public ObjectPool {
public:
    ViewPool() : ObjectPool([](GameObject& object) -> Component* { return object.GetComponent<View>(); }) {}

    /// A further copy, shown. Null when there is no template, or no such view on it.
    View* Next() { return static_cast<View*>(Take()); }
    /// For what is drawn at most once: the same copy, however often a frame asks.
    View* Single() {
        Rewind();
        return Next();
    }
};

} // namespace tendrio::game
