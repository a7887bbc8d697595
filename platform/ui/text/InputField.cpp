#include "platform/ui/text/InputField.h"

#include <algorithm>

#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/text/CaretView.h"

namespace tendrio {
namespace {

constexpr float FarAway = 1e5f;

Label& AddText(RectTransform& area, std::string name, const TextStyle& style) {
    Label& label = area.AddChild(std::move(name)).Stretch().Add<Label>("", style);
    label.SetRaycastTarget(false);
    return label;
}

} // namespace

InputField& InputField::AddTo(RectTransform& element, const TextStyle& style, Padding padding) {
    RectTransform& area = element.AddChild("Text Area").Stretch(padding);
    area.Add<RectMask>();
    Label& placeholder = AddText(area, "Placeholder", style);
    Label& label = AddText(area, "Text", style);
    label.SetRichText(false);
    label.SetOverflow(TextOverflow::Overflow);
    CaretView& caret = label.Rt().AddChild("Caret").Stretch().Add<CaretView>(label);
    caret.SetEnabled(false);

    InputField& field = element.Add<InputField>();
    field._editor.SetMultiLine(style.wordWrap);
    field._placeholder = &placeholder;
    field._label = &label;
    field._caret = &caret;
    return field;
}

void InputField::SetText(std::string_view text) {
    _editor.SetText(text);
    Show();
    AnnounceChange();
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    _editor.SetText(text);
    _announced = Text();
    Show();
}

void InputField::SetCaretColor(Color color) {
    _caret->SetColor(color);
}

void InputField::SetCaretWidth(float width) {
    _caret->SetWidth(width);
}

void InputField::Activate() {
    EventSystem::Ensure().SetSelected(&Owner());
}

void InputField::Deactivate() {
    EventSystem* events = EventSystem::Current();
    if (events && events->Selected() == &Owner()) events->SetSelected(nullptr);
    OnDeselect();
}

void InputField::OnSelect() {
    if (_focused || !IsInteractable()) return;
    _focused = true;
    Input::SetTextEntryActive(true);
    _editor.MoveTo(_editor.Length(), false);
    Show();
}

void InputField::OnDeselect() {
    if (!_focused) return;
    _focused = false;
    Input::SetTextEntryActive(false);
    Show();
    OnEndEdit.Raise(std::string(Text()));
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    Deactivate();
}

void InputField::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    OnSelect();
    if (!_focused) return;
    _editor.MoveTo(PositionUnder(event.position), false);
    Show();
}

void InputField::OnDrag(const PointerEvent& event) {
    if (!_focused) return;
    _editor.MoveTo(PositionUnder(event.position), true);
    Show();
}

std::size_t InputField::PositionUnder(Vector2 screenPoint) const {
    const Rect box = _label->Rt().LocalRect();
    return _label->Layout().PositionAt(_label->Rt().ScreenToLocal(screenPoint) - Vector2{box.x, box.y + box.height});
}

void InputField::OnFrame() {
    if (_focused && !IsInteractable()) Deactivate();
    for (const Keystroke& stroke : Input::Keystrokes()) {
        if (!_focused) return;
        if (const auto* typed = std::get_if<TextTyped>(&stroke)) {
            _editor.Insert(typed->text);
        } else {
            Press(std::get<KeyPressed>(stroke));
        }
        Show();
        AnnounceChange();
    }
}

void InputField::Press(const KeyPressed& press) {
    const bool select = press.modifiers.shift;
    const TextStep step = press.modifiers.control ? TextStep::Word : TextStep::Character;
    switch (press.key) {
        case Key::Backspace: return _editor.EraseBackward(step);
        case Key::Delete: return _editor.EraseForward(step);
        case Key::LeftArrow: return _editor.MoveBackward(step, select);
        case Key::RightArrow: return _editor.MoveForward(step, select);
        case Key::UpArrow: return MoveByLine(1, select);
        case Key::DownArrow: return MoveByLine(-1, select);
        case Key::Home: return MoveInLine(-FarAway, select);
        case Key::End: return MoveInLine(FarAway, select);
        case Key::Escape: return Deactivate();
        case Key::Enter:
            if (MultiLine()) return _editor.Insert("\n");
            OnSubmit.Raise(std::string(Text()));
            return Deactivate();
        default:
            if (press.modifiers.control) RunShortcut(press.key);
    }
}

void InputField::RunShortcut(Key key) {
    if (key == Key::A) _editor.SelectAll();
    if (key == Key::V) _editor.Insert(Device::ClipboardText());
    if (!_editor.HasSelection()) return;
    if (key == Key::C || key == Key::X) Device::SetClipboardText(_editor.SelectedText());
    if (key == Key::X) _editor.EraseBackward(TextStep::Character);
}

void InputField::MoveByLine(float lines, bool select) {
    const TextLayout& layout = _label->Layout();
    const Rect caret = layout.CaretAt(_editor.Caret());
    _editor.MoveTo(layout.PositionAt({caret.x, caret.y + caret.height * (0.5f + lines)}), select);
}

void InputField::MoveInLine(float x, bool select) {
    const TextLayout& layout = _label->Layout();
    const Rect caret = layout.CaretAt(_editor.Caret());
    _editor.MoveTo(layout.PositionAt({x, caret.y + caret.height / 2}), select);
}

void InputField::Show() {
    _label->SetText(Text());
    _placeholder->SetEnabled(Text().empty());
    _caret->SetEnabled(_focused);
    _caret->Show(_editor.SelectionBegin(), _editor.SelectionEnd());
    ScrollToCaret();
}

void InputField::ScrollToCaret() {
    RectTransform& text = _label->Rt();
    const TextLayout& layout = _label->Layout();
    const Rect caret = layout.CaretAt(_focused ? _editor.Caret() : 0);
    const Vector2 room = text.Size();
    Vector2 scroll = layout.Overflows() ? text.AnchoredPosition() : Vector2{};
    if (MultiLine()) {
        scroll.y = std::min(scroll.y, std::max(0.f, layout.Extent().y - room.y));
        scroll.y = std::min(std::max(scroll.y, -room.y - caret.y), -caret.y - caret.height);
    } else {
        const float width = room.x - _caret->Width();
        scroll.x = std::max(scroll.x, std::min(0.f, width - layout.Extent().x));
        scroll.x = std::max(std::min(scroll.x, width - caret.x), -caret.x);
    }
    text.SetAnchoredPosition(scroll);
}

void InputField::AnnounceChange() {
    if (_announced == Text()) return;
    _announced = Text();
    // A handler may set the text again, so the others get a copy.
    OnValueChanged.Raise(std::string(Text()));
}

} // namespace tendrio
