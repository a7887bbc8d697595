#pragma once

#include <string>
#include <string_view>

#include "platform/text/TextLayout.h"
#include "platform/ui/Graphic.h"

namespace tendrio {

/// A text in the element's rect, in any script and either direction. Sizes and spacings are in canvas units. It is
/// laid out when something asks and only after a change, so setters are cheap, setting the same text again costs
/// nothing, and every answer is right at once, active or not.
///
/// A new label is white, top-left, wraps, and shows tags as they are written.
class Label final : public Graphic {
public:
    Label() = default;
    explicit Label(std::string_view text, const TextStyle& style = {}) : _text(text), _style(style) {}

    const std::string& Text() const { return _text; }
    void SetText(std::string_view text);

    const TextStyle& GetTextStyle() const { return _style; }
    void SetTextStyle(const TextStyle& style) { _style = style; }

    /// None stands for the default font.
    Font* GetFont() const { return _style.font; }
    void SetFont(Font* font) { _style.font = font; }
    /// As set; `Layout().FontSize()` is the size that auto-sizing chose.
    float FontSize() const { return _style.size; }
    void SetFontSize(float size) { _style.size = size; }
    FontStyle Style() const { return _style.style; }
    void SetStyle(FontStyle style) { _style.style = style; }
    TextAlignment Alignment() const { return _style.alignment; }
    void SetAlignment(TextAlignment alignment) { _style.alignment = alignment; }
    bool WordWrap() const { return _style.wordWrap; }
    void SetWordWrap(bool wrap) { _style.wordWrap = wrap; }
    TextOverflow Overflow() const { return _style.overflow; }
    void SetOverflow(TextOverflow overflow) { _style.overflow = overflow; }
    const AutoSize& GetAutoSize() const { return _style.autoSize; }
    /// Switches auto-sizing on.
    void SetAutoSize(float min, float max) { _style.autoSize = {true, min, max}; }
    void DisableAutoSize() { _style.autoSize.enabled = false; }
    float CharacterSpacing() const { return _style.characterSpacing; }
    void SetCharacterSpacing(float spacing) { _style.characterSpacing = spacing; }
    float LineSpacing() const { return _style.lineSpacing; }
    void SetLineSpacing(float spacing) { _style.lineSpacing = spacing; }
    /// See `ReadStyledText` for the tags. Never for text that a player chose.
    bool RichText() const { return _style.richText; }
    void SetRichText(bool obeysTags) { _style.richText = obeysTags; }

    /// A blur of this colour close around the letters: light for a glow, dark to lift them off a busy background.
    void SetGlow(Color color) { _glow = color; }

    /// Without wrapping, at the full size.
    float PreferredWidth() const override;
    float PreferredHeight() const override;

    /// The text does not fit the rect: it sticks out, or ends in an ellipsis.
    bool Overflows() const { return Layout().Overflows(); }
    /// A character of the text is in none of the fonts.
    bool LacksGlyph() const { return Layout().LacksGlyph(); }
    /// The text as set in the rect's present size.
    const TextLayout& Layout() const;

    void Draw(Painter& painter, const Rect& rect) override;

private:
    /// A layout with what it was made from.
    class CachedLayout {
    public:
        const TextLayout& Of(std::string_view text, const TextStyle& style, Vector2 box);
        void Invalidate() { _valid = false; }

    private:
        TextLayout _layout;
        TextStyle _style;
        Vector2 _box;
        unsigned _fallbackGeneration = 0;
        bool _valid = false;
    };

    TextStyle MeasuringStyle() const;

    std::string _text;
    TextStyle _style;
    Color _glow{0, 0, 0, 0};
    mutable CachedLayout _shown;
    mutable CachedLayout _forWidth;
    mutable CachedLayout _forHeight;
};

} // namespace tendrio
