#pragma once

#include <string>
#include <string_view>

#include "platform/base/Event.h"
#include "platform/input/InputEvent.h"
#include "platform/text/TextEditor.h"
#include "platform/ui/controls/Selectable.h"
#include "platform/ui/text/Label.h"

namespace tendrio {

class CaretView;

/// A text that the player edits with the keyboard and the pointer: caret, selection, clipboard and a limit on its
/// length. A tap starts the editing; Enter (in a single line), Escape or a tap elsewhere ends it. A text longer than
/// the field scrolls to keep the caret in view.
class InputField final : public Selectable, public IDragHandler, public ISelectHandler {
public:
    Event<const std::string&> OnValueChanged;
    /// Enter was pressed in a single line.
    Event<const std::string&> OnSubmit;
    /// The editing ended, whichever way.
    Event<const std::string&> OnEndEdit;

    /// Makes `element` a field, with the clipped child "Text Area" that holds "Placeholder", "Text" and "Caret". The
    /// element needs a graphic of its own to catch taps. A `style` that wraps makes a multi-line field.
    static InputField& AddTo(RectTransform& element, const TextStyle& style, Padding padding);

    const std::string& Text() const { return _editor.Text(); }
    /// Cut to the limit. The caret stays where it is while editing, so a change handler may rewrite the text.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    /// In characters; 0 is no limit.
    std::size_t CharacterLimit() const { return _editor.Limit(); }
    void SetCharacterLimit(std::size_t limit) { _editor.SetLimit(limit); }
    bool MultiLine() const { return _editor.MultiLine(); }

    Label& TextLabel() const { return *_label; }
    /// Shown while the text is empty.
    Label& Placeholder() const { return *_placeholder; }
    void SetCaretColor(Color color);
    void SetCaretWidth(float width);

    bool IsFocused() const { return _focused; }
    /// Starts the editing, with the caret at the end.
    void Activate();
    void Deactivate();

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnSelect() override;
    void OnDeselect() override;

private:
    void OnFrame() override;
    void OnDisable() override;
    void Press(const KeyPressed& press);
    void RunShortcut(Key key);
    void MoveByLine(float lines, bool select);
    void MoveInLine(float x, bool select);
    std::size_t PositionUnder(Vector2 screenPoint) const;
    void Show();
    void ScrollToCaret();
    void AnnounceChange();

    TextEditor _editor;
    /// What the listeners know the text to be.
    std::string _announced;
    Handle<Label> _label;
    Handle<Label> _placeholder;
    Handle<CaretView> _caret;
    bool _focused = false;
};

} // namespace tendrio
