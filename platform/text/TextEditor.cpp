/*
 * Keeps a text as UTF-32 for editing, beside a UTF-8 copy for reading. The selection lies between
 * the caret and the anchor, in either order. Changes to the text pass through Insert, which
 * filters, applies the limit and rebuilds the copy; erasing selects a step and inserts nothing
 * over it.
 */
#include "platform/text/TextEditor.h"

#include "platform/base/Strings.h"
#include "platform/text/Shaper.h"

namespace tendrio {

void TextEditor::SetText(std::string_view text) {
    // Saved first, since both calls below move the caret; MoveTo then clamps it to the new length.
    const std::size_t caret = _caret;
    SelectAll();
    Insert(text);
    MoveTo(caret, false);
}

std::string TextEditor::SelectedText() const {
    return ToUtf8(_characters.substr(SelectionBegin(), SelectionEnd() - SelectionBegin()));
}

void TextEditor::MoveTo(std::size_t position, bool select) {
    _caret = std::min(position, Length());
    if (!select) _anchor = _caret;
}

void TextEditor::MoveBackward(TextStep step, bool select) {
    // A plain move with a selection just collapses it to its near edge, whatever the step.
    MoveTo(HasSelection() && !select ? SelectionBegin() : Before(step), select);
}

void TextEditor::MoveForward(TextStep step, bool select) {
    MoveTo(HasSelection() && !select ? SelectionEnd() : After(step), select);
}

void TextEditor::SelectAll() {
    _anchor = 0;
    _caret = Length();
}

void TextEditor::Insert(std::string_view text) {
    std::u32string inserted = ToUtf32(text);
    // Comes before the filter, which would drop tabs as control characters.
    std::ranges::replace(inserted, U'\t', U' ');
    std::erase_if(inserted, [this](char32_t code) { return IsControl(code) && !(_multiLine && code == U'\n'); });

    const std::size_t begin = SelectionBegin();
    _characters.erase(begin, SelectionEnd() - begin);
    // The selection is already gone, so its room counts: limit 10 with 8 left takes 2 more. The
    // inner min keeps the subtraction from wrapping when the limit was lowered below the present
    // length.
    if (_limit > 0) inserted.resize(std::min(inserted.size(), _limit - std::min(_limit, Length())));
    _characters.insert(begin, inserted);
    _text = ToUtf8(_characters);
    MoveTo(begin + inserted.size(), false);
}

void TextEditor::EraseBackward(TextStep step) {
    if (!HasSelection()) MoveTo(Before(step), true);
    Insert({});
}

void TextEditor::EraseForward(TextStep step) {
    if (!HasSelection()) MoveTo(After(step), true);
    Insert({});
}

std::size_t TextEditor::Before(TextStep step) const {
    std::size_t position = _caret > 0 ? _caret - 1 : 0;
    while (!IsBoundary(position, step)) --position;
    return position;
}

std::size_t TextEditor::After(TextStep step) const {
    std::size_t position = std::min(_caret + 1, Length());
    while (!IsBoundary(position, step)) ++position;
    return position;
}

bool TextEditor::IsBoundary(std::size_t position, TextStep step) const {
    // Both ends count as boundaries, which is what stops the loops in Before and After.
    if (position == 0 || position == Length()) return true;
    if (step == TextStep::Character) return !IsCombining(_characters[position]);
    // A word step stops where a word starts: in "ab  cd" at 4, besides the ends.
    return IsWhiteSpace(_characters[position - 1]) && !IsWhiteSpace(_characters[position]);
}

} // namespace tendrio
