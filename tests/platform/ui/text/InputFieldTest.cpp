/*
 * Text fields are typed into, pasted into, tapped and dragged over, and the tests check the text,
 * the caret, the view and how editing ends. ShowField builds a canvas with one field, and a test
 * taps "Field" before it sends keys, because the tap is what starts text entry. CaretIsInView
 * takes the caret's place from the label's own layout, so the scrolling tests need no pixel
 * numbers.
 */
#include "platform/base/Strings.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/text/InputField.h"
#include "tests/support/PlayTest.h"

namespace tendrio {
namespace {

constexpr KeyModifiers Control{.control = true};
constexpr KeyModifiers Shift{.shift = true};

class InputFieldTest : public PlayTest {
protected:
    InputField& ShowField(bool multiLine = false) {
        RectTransform& canvas = Canvas::Create("Canvas").Rt();
        RectTransform& element = canvas.AddChild("Field").Place(anchor::Center, {}, {400, 120});
        element.Add<Image>();
        const TextStyle style{.alignment = multiLine ? TextAlignment::TopLeft : TextAlignment::Left,
                              .wordWrap = multiLine};
        InputField& field = InputField::AddTo(element, style, Padding::All(10));
        field.Placeholder().SetText("Your name");
        Step();
        return field;
    }

    static bool CaretIsInView(const InputField& field, std::size_t position) {
        const Label& label = field.TextLabel();
        const Rect box = label.Rt().LocalRect();
        // The layout measures from the top left corner of the label, so the box's left edge and
        // top are added to reach the label's local space.
        const Vector2 caret = label.Layout().CaretAt(position).Center() + Vector2{box.x, box.Max().y};
        return field.Rt().ContainsScreenPoint(label.Rt().LocalToScreen().Point(caret));
    }
};

TEST_F(InputFieldTest, TypesPastesAndDeletesMultiByteText) {
    InputField& field = ShowField();
    field.SetCharacterLimit(6);
    EXPECT_EQ(TextOf("Field"), "Your name");

    Tap("Field");
    Type("Zoë");
    // "Zoë" leaves room for three of the six characters. The line break is dropped, then the flag,
    // "<" and "b" fit and the rest is cut. Counting bytes would stop sooner.
    Device::SetClipboardText("🏁\n<b>é");
    PressKey(Key::V, Control);
    EXPECT_EQ(TextOf("Field"), "Zoë🏁<b");

    // The two steps select "<b" for the cut. Backspace then has to remove the whole flag, not one
    // of its bytes, and Delete takes the "Z".
    PressKey(Key::LeftArrow, Shift);
    PressKey(Key::LeftArrow, Shift);
    PressKey(Key::X, Control);
    PressKey(Key::Backspace);
    PressKey(Key::Home);
    PressKey(Key::Delete);
    EXPECT_EQ(field.Text(), "oë");
    EXPECT_EQ(Device::ClipboardText(), "<b");
}

TEST_F(InputFieldTest, ThePointerPlacesTheCaretAndSelects) {
    InputField& field = ShowField();
    field.SetText("mmmmmmmmmm");
    Tap("Field", {0.01f, 0.5f});
    Type("a");
    EXPECT_EQ(field.Text(), "ammmmmmmmmm");

    // The drag runs left past the start of the text, so "b" replaces everything from there to
    // where the drag began. How many letters remain depends on their width, hence the range.
    Drag("Field", {-300, 0});
    Type("b");
    EXPECT_THAT(field.Text(), testing::MatchesRegex("bm{3,6}"));
}

TEST_F(InputFieldTest, AChangeHandlerMayRewriteTheText) {
    InputField& field = ShowField();
    field.OnValueChanged.Subscribe([&](const std::string& text) { field.SetText(ToUpper(text)); });
    Tap("Field");
    Type("ac");
    PressKey(Key::LeftArrow);
    // The caret has to stay where it was after the rewrite. If it jumped to the end, the second
    // "b" would give "ABCB".
    Type("b");
    Type("b");
    EXPECT_EQ(field.Text(), "ABBC");
}

TEST_F(InputFieldTest, EveryWayOutEndsTheEditingOnce) {
    InputField& field = ShowField();
    int ends = 0, submits = 0;
    field.OnEndEdit.Subscribe([&](const std::string&) { ++ends; });
    field.OnSubmit.Subscribe([&](const std::string&) { ++submits; });
    const std::function<void()> waysOut[] = {
        [&] { PressKey(Key::Enter); },   [&] { PressKey(Key::Escape); },        [&] { TapAt({5, 5}); },
        [&] { field.SetActive(false); }, [&] { field.SetInteractable(false); },
    };
    for (const auto& leave : waysOut) {
        // This undoes the deactivation in the fourth way out. The fifth needs no undoing because
        // it comes last.
        field.SetActive(true);
        Tap("Field");
        EXPECT_TRUE(Input::TextEntryActive());
        leave();
        Step();
        EXPECT_FALSE(Input::TextEntryActive());
    }
    EXPECT_EQ(ends, 5);
    // Of the five ways out only Enter submits, though each one ends the editing.
    EXPECT_EQ(submits, 1);
}

TEST_F(InputFieldTest, ALongLineScrollsWithTheCaret) {
    InputField& field = ShowField();
    Tap("Field");
    Type(std::string(40, 'm'));
    EXPECT_TRUE(CaretIsInView(field, 40));
    EXPECT_FALSE(CaretIsInView(field, 0));
    PressKey(Key::Home);
    EXPECT_TRUE(CaretIsInView(field, 0));
}

TEST_F(InputFieldTest, SeveralLinesBreakScrollAndAreWalkedByTheArrows) {
    InputField& field = ShowField(true);
    Tap("Field");
    for (const char* line : {"a", "b", "c", "d"}) {
        Type(line);
        PressKey(Key::Enter);
    }
    // Four letters and four line breaks make 8 characters, so the caret stands on the empty fifth
    // line. Four steps up reach the first line, where End and "!" leave it at 2.
    EXPECT_TRUE(CaretIsInView(field, 8));
    for (int i = 0; i < 4; ++i) PressKey(Key::UpArrow);
    PressKey(Key::End);
    Type("!");
    EXPECT_EQ(field.Text(), "a!\nb\nc\nd\n");
    EXPECT_TRUE(CaretIsInView(field, 2));
}

} // namespace
} // namespace tendrio
