/*
 * Checks how the text editor cleans, limits, selects and erases text, counting in characters as a
 * reader sees them, not in bytes.
 */
#include <gtest/gtest.h>

#include "platform/text/TextEditor.h"

namespace tendrio {
namespace {

TEST(TextEditor, PastedTextIsCleanedAndCutToTheLimitInCharacters) {
    TextEditor editor;
    editor.SetLimit(5);
    editor.Insert("é\r\n🏁\x01");
    editor.MoveBackward(TextStep::Character, false);
    // The line break and the control character were dropped, so two characters are in place and
    // three of the six fit before the flag.
    editor.Insert("ßßßßßß");
    EXPECT_EQ(editor.Text(), "éßßß🏁");

    editor.MoveBackward(TextStep::Word, true);
    EXPECT_EQ(editor.SelectedText(), "éßßß");
    editor.SetMultiLine(true);
    // Typing replaces the selection, and with several lines allowed the pair \r\n becomes a single
    // \n.
    editor.Insert("a\r\nb");
    EXPECT_EQ(editor.Text(), "a\nb🏁");
}

TEST(TextEditor, ErasesWholeLettersAndWordsAndStopsAtTheEnds) {
    TextEditor editor;
    editor.Insert("one two e\u0301");
    editor.EraseForward(TextStep::Character);
    // The e and its combining accent are two code points but one letter, so they go together. The
    // forward erase before it does nothing at the end of the text.
    editor.EraseBackward(TextStep::Character);
    EXPECT_EQ(editor.Text(), "one two ");
    editor.EraseBackward(TextStep::Word);
    EXPECT_EQ(editor.Text(), "one ");
    editor.MoveTo(0, false);
    editor.EraseBackward(TextStep::Word);
    editor.EraseForward(TextStep::Character);
    EXPECT_EQ(editor.Text(), "ne ");
}

} // namespace
} // namespace tendrio
