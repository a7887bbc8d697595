/*
 * Shows the chosen option on the element, and builds the list afresh on each opening as a separate
 * canvas, which lives until `Close`. Taps on a row, or on the clear button behind the list, come
 * back here as callbacks. `_popup` alone tells whether the list is open. Value changes pass
 * through `SetValueWithoutNotify`, which keeps the index in range and the caption in step.
 */
#include "platform/ui/controls/Dropdown.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ScrollRect.h"
#include "platform/ui/text/Label.h"

namespace tendrio {
namespace {

/// Above whichever canvas holds the dropdown.
constexpr int PopupSortingOrder = 1'000'000;
/// The half row hints that the list scrolls.
constexpr float MostRowsShown = 6.5f;

} // namespace

Dropdown& Dropdown::AddTo(RectTransform& element, const ControlLook& look) {
    look.AddPlate(element, look.face);
    look.AddChevron(element);
    Dropdown& dropdown = element.Add<Dropdown>();
    // Kept as a copy, because the rows are built long after this call.
    dropdown._look = look;
    dropdown._caption = look.AddCaption(element, "");
    return dropdown;
}

void Dropdown::SetOptions(std::vector<std::string> options) {
    // Open rows hold indices into the old options, so the list goes first. The value is then
    // clamped to the new options without an event.
    Close();
    _options = std::move(options);
    SetValueWithoutNotify(_value);
}

void Dropdown::SetValue(int index) {
    const int before = _value;
    SetValueWithoutNotify(index);
    if (_value != before) OnValueChanged.Raise(_value);
}

void Dropdown::SetValueWithoutNotify(int index) {
    // With three options, an index of 5 becomes 2 and -1 becomes 0.
    _value = _options.empty() ? 0 : Clamp(index, 0, static_cast<int>(_options.size()) - 1);
    _caption->SetText(_options.empty() ? "" : _options[static_cast<std::size_t>(_value)]);
}

void Dropdown::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) Open();
}

void Dropdown::Open() {
    if (IsOpen() || _options.empty()) return;
    RectTransform& popup = Canvas::Create("DropdownList", PopupSortingOrder).Rt();
    popup.Add<Image>(Color::Clear());
    popup.Add<Button>().OnClick.Subscribe(*this, &Dropdown::Close);

    const Rect area = ListArea();
    // World space starts at the screen's centre, so the area's centre serves directly as the
    // offset from a centred anchor.
    RectTransform& list = popup.AddChild("List").Place(anchor::Center, area.Center(), area.Size());
    _look.AddPlate(list, _look.list);
    RectTransform& content = *ScrollRect::AddTo(list).Content();
    content.SetSizeDelta({0, _look.rowHeight * static_cast<float>(_options.size())});
    // Puts the middle of the chosen row in the middle of the list. With ten rows of 88 the list is
    // 572 high: row 5 gives 484 - 286 = 198, while row 0 gives -242, which the clamp turns into 0.
    const float centeringChosen = _look.rowHeight * (static_cast<float>(_value) + 0.5f) - area.height / 2;
    content.SetAnchoredPosition({0, Clamp(centeringChosen, 0, content.Height() - area.height)});
    for (int index = 0; index < std::ssize(_options); ++index) AddRow(content, index);

    _popup = popup.Owner();
}

void Dropdown::Close() {
    // The handle is emptied first, so a nested or repeated call finds nothing to close.
    GameObject* popup = std::exchange(_popup, nullptr).Get();
    if (!popup) return;
    popup->SetActive(false);
    popup->Destroy();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Close();
}

Rect Dropdown::ListArea() const {
    const Rect face = Rt().WorldBounds();
    const float height = _look.rowHeight * std::min(static_cast<float>(_options.size()), MostRowsShown);
    // Where the list would reach below the screen's lower edge, it opens upwards from the top of
    // the face instead.
    const bool fitsBelow = face.y - height >= Canvas::ScreenRect().y;
    return {face.x, fitsBelow ? face.y - height : face.Max().y, face.width, height};
}

void Dropdown::AddRow(RectTransform& content, int index) {
    const std::string& option = _options[static_cast<std::size_t>(index)];
    RectTransform& row = content.AddChild(option);
    row.Place(anchor::Top, {0, -_look.rowHeight * static_cast<float>(index)}, {0, _look.rowHeight});
    // Widening the anchors after `Place` makes the zero width delta mean the full width of the
    // content.
    row.SetAnchors(anchor::TopLeft, anchor::TopRight);
    _look.AddPlate(row, index == _value ? _look.face : _look.list);
    _look.AddCaption(row, option).SetColor(index == _value ? _look.accent : Color::White());
    row.Add<Button>().OnClick.Subscribe(*this, [this, index] {
        // Closed first, so that listeners to the value change find the list shut.
        Close();
        SetValue(index);
    });
}

} // namespace tendrio
