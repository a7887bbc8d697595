#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace tendrio {

enum class TextStep { Character, Word };

/// A text under edit, with its caret and selection. Positions count characters. The text is always valid UTF-8 within
/// the limit and free of control characters, whatever is typed or pasted. A step of one character takes a letter
/// together with its combining marks.
class TextEditor {
public:
    const std::string& Text() const { return _text; }
    void SetText(std::string_view text);
    std::size_t Length() const { return _characters.size(); }

    /// 0 is no limit. It holds from the next change on.
    std::size_t Limit() const { return _limit; }
    void SetLimit(std::size_t limit) { _limit = limit; }
    /// Whether line breaks are kept.
    bool MultiLine() const { return _multiLine; }
    void SetMultiLine(bool multiLine) { _multiLine = multiLine; }

    std::size_t Caret() const { return _caret; }
    std::size_t SelectionBegin() const { return std::min(_caret, _anchor); }
    std::size_t SelectionEnd() const { return std::max(_caret, _anchor); }
    bool HasSelection() const { return _caret != _anchor; }
    std::string SelectedText() const;

    /// With `select`, the selection's other end stays where it is.
    void MoveTo(std::size_t position, bool select);
    void MoveBackward(TextStep step, bool select);
    void MoveForward(TextStep step, bool select);
    void SelectAll();

    /// Replaces the selection by as much of the text as fits.
    void Insert(std::string_view text);
    /// Each erases the selection when there is one.
    void EraseBackward(TextStep step);
    void EraseForward(TextStep step);

private:
    std::size_t Before(TextStep step) const;
    std::size_t After(TextStep step) const;
    bool IsBoundary(std::size_t position, TextStep step) const;

    std::u32string _characters;
    std::string _text;
    std::size_t _caret = 0;
    std::size_t _anchor = 0;
    std::size_t _limit = 0;
    bool _multiLine = false;
};

} // namespace tendrio
