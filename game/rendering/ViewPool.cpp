#include "game/rendering/ViewPool.h"

namespace tendrio::game {

void ObjectPool::Open(Template source, GameObject& parent) {
    _source = std::move(source);
    _parent = parent;
}

void ObjectPool::Prewarm(int count) {
    while (_source && std::ssize(_items) < count) Grow();
}

void ObjectPool::EndFrame() {
    for (std::size_t i = _cursor; i < _shown; ++i) _items[i].object->SetActive(false);
    _shown = std::exchange(_cursor, 0);
}

Component* ObjectPool::Take() {
    if (!_source) return nullptr;
    if (_cursor == _items.size()) Grow();
    const Item& item = _items[_cursor++];
    item.object->SetActive(true);
    return item.view.Get();
}

void ObjectPool::Grow() {
    GameObject& object = _source.Instantiate(_parent.Get());
    // It has woken once, so that showing it in the middle of a run has nothing left to set up.
    object.SetActive(false);
    _items.push_back({object, _findView(object)});
}

} // namespace tendrio::game
