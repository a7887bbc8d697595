#pragma once

#include <string_view>

#include "platform/ui/text/Label.h"

/// For views whose scene may leave any widget out: each of these does nothing, or finds nothing, without its widget.
namespace tendrio::game {

template <class T>
T* ChildComponent(const Component* parent, std::string_view path) {
    const GameObject* child = parent ? parent->Owner().Find(path) : nullptr;
    return child ? child->GetComponent<T>() : nullptr;
}

inline Label* FirstLabelOf(const Component* widget) {
    return widget ? widget->Owner().GetComponentInChildren<Label>(Search::IncludeInactive) : nullptr;
}

inline void SetTextOf(const Handle<Label>& label, std::string_view text) {
    if (label) label->SetText(text);
}

inline void SetColorOf(const Handle<Graphic>& graphic, Color color) {
    if (graphic) graphic->SetColor(color);
}

inline void SetAlphaOf(const Handle<Graphic>& graphic, float alpha) {
    if (graphic) graphic->SetAlpha(alpha);
}

inline void SetShown(const Handle<Component>& widget, bool shown) {
    if (widget) widget->SetActive(shown);
}

} // namespace tendrio::game
