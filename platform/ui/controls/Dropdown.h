#pragma once

#include <string>
#include <vector>

#include "platform/base/Event.h"
#include "platform/ui/controls/ControlLook.h"
#include "platform/ui/controls/Selectable.h"

namespace tendrio {

/// Shows one of its options. A tap opens "DropdownList" above the rest of the UI, with a row for each
/// option named after its text; picking one, or tapping beside the list, closes it.
class Dropdown final : public Selectable, public IPointerClickHandler {
public:
    Event<int> OnValueChanged;

    /// Makes `element` a dropdown, with a plate, a caption and a chevron.
    static Dropdown& AddTo(RectTransform& element, const ControlLook& look);

    const std::vector<std::string>& Options() const { return _options; }
    void SetOptions(std::vector<std::string> options);

    /// The index of the chosen option; 0 when there are none.
    int Value() const { return _value; }
    void SetValue(int index);
    void SetValueWithoutNotify(int index);

    bool IsOpen() const { return static_cast<bool>(_popup); }
    void Open();
    void Close();

    void OnPointerClick(const PointerEvent& event) override;

private:
    void OnDisable() override;
    Rect ListArea() const;
    void AddRow(RectTransform& content, int index);

    ControlLook _look;
    std::vector<std::string> _options;
    Handle<Label> _caption;
    Handle<GameObject> _popup;
    int _value = 0;
};

} // namespace tendrio
