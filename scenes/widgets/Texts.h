#pragma once

#include <string>

#include "game/ui/kit/Theme.h"
#include "game/ui/kit/UiKit.h"
#include "platform/ui/text/Label.h"
#include "scenes/widgets/Box.h"

namespace tendrio::scenes {

namespace theme = game::theme;

/// What a label says: a plain text, or with `Localized` an entry of the game's string table that follows the locale.
struct Words {
    Words() = default;
    Words(const char* plain) : text(plain) {}
    Words(std::string plain) : text(std::move(plain)) {}

    std::string text;
    bool isKey = false;
};

/// For a label that no view writes to; one that does would be overwritten when the locale changes.
Words Localized(std::string key);

/// A step of the type scale, in design units: `type::Caption.In(theme::Gold).Left()`. Text that is too long for its
/// box shrinks to 60% (or `smallest`) and then ends in an ellipsis.
struct Type {
    game::FontWeight weight;
    float size;
    Color color = theme::Ink;
    /// In ems.
    float tracking = 0;
    TextAlignment alignment = TextAlignment::Center;
    bool wraps = false;
    bool shrinks = true;
    /// The share of `size` below which it no longer shrinks.
    float smallest = 0.6f;
    bool rich = false;
    Color glow = Color::Clear();

    /// Of the size that a name is set at: its letters stay legible at the phone's width.
    static constexpr float SmallestNameShare = 0.72f;

    template <class T>
    constexpr Type With(T Type::* field, T value) const {
        Type changed = *this;
        changed.*field = value;
        return changed;
    }
    constexpr Type In(Color value) const { return With(&Type::color, value); }
    constexpr Type Sized(float value) const { return With(&Type::size, value); }
    constexpr Type Aligned(TextAlignment value) const { return With(&Type::alignment, value); }
    constexpr Type Left() const { return Aligned(TextAlignment::Left); }
    constexpr Type Right() const { return Aligned(TextAlignment::Right); }
    constexpr Type Wrapped() const { return With(&Type::wraps, true); }
    /// For a name that a player chose: it shrinks no further than still reads on a phone, and a wider one is cut.
    constexpr Type HoldsAnyName() const { return With(&Type::smallest, SmallestNameShare); }
    /// Neither shrinks nor is cut: for a label whose size a view sets.
    constexpr Type Fixed() const { return With(&Type::shrinks, false); }
    /// Obeys tags. Never for a text that a player chose.
    constexpr Type Rich() const { return With(&Type::rich, true); }
    /// With a dark blur, to be read over the world.
    constexpr Type Shadowed() const { return With(&Type::glow, theme::Scrim); }
    /// With a blur of its present colour.
    constexpr Type Glowing() const { return With(&Type::glow, color.WithAlpha(0.4f)); }

    /// In canvas units.
    TextStyle ToTextStyle() const;
};

namespace type {
using enum game::FontWeight;

inline constexpr Type Logo = Type{DisplayBold, 62, theme::Cyan, 0.05f}.Glowing();
inline constexpr Type Title{DisplayBold, 30, theme::Ink, 0.04f};
inline constexpr Type Score{ExtraBold, 68};
inline constexpr Type Heading{ExtraBold, 22, theme::Ink, 0.04f};
/// Counters, names and the cells of a row.
inline constexpr Type Value{Bold, 19};
inline constexpr Type Body = Type{SemiBold, 18, theme::Soft}.Wrapped();
/// Short and in capitals: section names, units, the line above a title.
inline constexpr Type Caption{Bold, 14, theme::Dim, 0.1f};
inline constexpr Type Note = Type{SemiBold, 15, theme::Dim}.Wrapped();
inline constexpr Type ButtonText{ExtraBold, 20, theme::Ink, 0.04f};
} // namespace type

/// A label that lets taps through.
Label& AddText(RectTransform& parent, std::string name, const Box& box, const Words& words, const Type& type);
void SetWords(Label& label, const Words& words);

/// A card's heading, clear of the buttons in its corners. Content may start 88 below the card's top.
Label& AddTitle(RectTransform& card, const Words& words, Color color = theme::Ink, std::string name = "Title");

} // namespace tendrio::scenes
