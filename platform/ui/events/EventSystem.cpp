#include "platform/ui/events/EventSystem.h"

#include <algorithm>

#include "platform/base/ProcessState.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasStack.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/events/Handlers.h"

namespace tendrio {
namespace {

struct CurrentSystem {
    Handle<EventSystem> handle;
};

/// Handlers may add components or switch them off, so this walks by index and looks at each one only in its turn.
template <class Handler, class... Args>
void Send(GameObject* object, void (Handler::*message)(const Args&...), const Args&... args) {
    for (std::size_t i = 0; object && i < object->Components().size(); ++i) {
        if (Handler* handler = AsHandler<Handler>(*object->Components()[i])) (handler->*message)(args...);
    }
}

bool AnyDragHandlerAnswers(const GameObject& object, bool (IDragHandler::*question)() const, bool answer) {
    return std::ranges::any_of(object.Components(), [&](const auto& component) {
        const IDragHandler* handler = AsHandler<IDragHandler>(*component);
        return handler && (handler->*question)() == answer;
    });
}

bool PassesDragThreshold(const GameObject& dragged, const PointerEvent& event) {
    return AnyDragHandlerAnswers(dragged, &IDragHandler::UsesDragThreshold, false) ||
           Distance(event.position, event.pressPosition) > EventSystem::DragThreshold * Canvas::ScaleFactor();
}

} // namespace

EventSystem* EventSystem::Current() {
    return ProcessState<CurrentSystem>().handle.Get();
}

EventSystem& EventSystem::Ensure() {
    Handle<EventSystem>& current = ProcessState<CurrentSystem>().handle;
    if (!current) {
        GameObject& object = GameObject::Create("EventSystem");
        object.KeepAcrossScenes();
        current = object.AddComponent<EventSystem>();
    }
    return *current;
}

GameObject* EventSystem::Selected() const {
    return _selected.Get();
}

void EventSystem::SetSelected(GameObject* object) {
    if (object == _selected.Get()) return;
    Send(std::exchange(_selected, object).Get(), &ISelectHandler::OnDeselect);
    if (object == _selected.Get()) Send(object, &ISelectHandler::OnSelect);
}

void EventSystem::OnFrame() {
    const PointerState& pointer = Input::Pointer();
    _event.delta = pointer.pressed ? Vector2{} : pointer.position - _event.position;
    _event.position = pointer.position;
    _event.wheel = Input::Wheel();

    const Graphic* graphic = pointer.present ? CanvasStack::Raycast(pointer.position) : nullptr;
    GameObject* hit = graphic ? &graphic->Owner() : nullptr;
    _pointerOverUi = hit != nullptr;

    if (_selected && !_selected->ActiveInHierarchy()) SetSelected(nullptr);
    Hover(hit);
    if (pointer.pressed) Press(hit);
    if (_event.delta != Vector2{}) Drag();
    if (pointer.released) Release(hit, !pointer.interrupted);
    if (_event.wheel != Vector2{}) Send(NearestHandler<IScrollHandler>(hit), &IScrollHandler::OnScroll, _event);
}

void EventSystem::Hover(GameObject* hit) {
    // The list runs from the root down to the hovered graphic, so leaving takes objects off its end.
    while (!_hovered.empty()) {
        GameObject* deepest = _hovered.back().Get();
        if (deepest && hit && hit->IsChildOf(*deepest)) break;
        _hovered.pop_back();
        Send(deepest, &IPointerHoverHandler::OnPointerExit, _event);
    }
    Enter(hit);
}

void EventSystem::Enter(GameObject* object) {
    if (!object || (!_hovered.empty() && _hovered.back().Get() == object)) return;
    Enter(object->Parent());
    _hovered.emplace_back(object);
    Send(object, &IPointerHoverHandler::OnPointerEnter, _event);
}

void EventSystem::Press(GameObject* hit) {
    _event.pressPosition = _event.position;
    _gesture = {NearestHandler<IPointerPressHandler>(hit), NearestHandler<IPointerClickHandler>(hit),
                NearestHandler<IDragHandler>(hit)};
    SetSelected(NearestHandler<ISelectHandler>(hit));
    Send(_gesture.pressed.Get(), &IPointerPressHandler::OnPointerDown, _event);
    if (_gesture.dragged && AnyDragHandlerAnswers(*_gesture.dragged, &IDragHandler::SeizesPress, true)) BeginDrag();
}

void EventSystem::BeginDrag() {
    _gesture.dragging = true;
    _gesture.clicked = nullptr;
    if (_gesture.pressed != _gesture.dragged)
        Send(std::exchange(_gesture.pressed, nullptr).Get(), &IPointerPressHandler::OnPointerUp, _event);
    Send(_gesture.dragged.Get(), &IDragHandler::OnBeginDrag, _event);
}

void EventSystem::Drag() {
    if (!_gesture.dragging && _gesture.dragged && PassesDragThreshold(*_gesture.dragged, _event)) BeginDrag();
    if (_gesture.dragging) Send(_gesture.dragged.Get(), &IDragHandler::OnDrag, _event);
}

void EventSystem::Release(GameObject* hit, bool mayClick) {
    // Ending the gesture first leaves no trace of it should a handler throw.
    const Gesture ended = std::exchange(_gesture, {});
    Send(ended.pressed.Get(), &IPointerPressHandler::OnPointerUp, _event);
    if (ended.dragging) Send(ended.dragged.Get(), &IDragHandler::OnEndDrag, _event);
    if (mayClick && ended.clicked.Get() == NearestHandler<IPointerClickHandler>(hit))
        Send(ended.clicked.Get(), &IPointerClickHandler::OnPointerClick, _event);
}

} // namespace tendrio
