#include "platform/ui/text/Label.h"

#include "platform/text/GlyphShapes.h"
#include "platform/ui/Painter.h"

namespace tendrio {

const TextLayout& Label::CachedLayout::Of(std::string_view text, const TextStyle& style, Vector2 box) {
    if (_valid && _style == style && _box == box && _fallbackGeneration == Font::FallbackGeneration()) return _layout;
    _layout.Arrange(text, style, box);
    _style = style;
    _box = box;
    _fallbackGeneration = Font::FallbackGeneration();
    _valid = true;
    return _layout;
}

void Label::SetText(std::string_view text) {
    if (text == _text) return;
    _text = text;
    for (CachedLayout* cached : {&_shown, &_forWidth, &_forHeight}) cached->Invalidate();
}

const TextLayout& Label::Layout() const {
    return _shown.Of(_text, _style, Rt().Size());
}

TextStyle Label::MeasuringStyle() const {
    TextStyle style = _style;
    if (style.autoSize.enabled) style.size = style.autoSize.max;
    style.autoSize = {};
    style.overflow = TextOverflow::Overflow;
    return style;
}

float Label::PreferredWidth() const {
    TextStyle style = MeasuringStyle();
    style.wordWrap = false;
    return _forWidth.Of(_text, style, {}).Extent().x;
}

float Label::PreferredHeight() const {
    return _text.empty() ? 0 : _forHeight.Of(_text, MeasuringStyle(), {Rt().Width(), 0}).Extent().y;
}

void Label::Draw(Painter& painter, const Rect& rect) {
    if (_text.empty()) return;
    const TextLayout& layout = _shown.Of(_text, _style, {rect.width, rect.height});
    const Vector2 corner{rect.x, rect.y + rect.height};
    const auto faded = [this](Color color) { return Color{color.r, color.g, color.b, color.a * GetColor().a}; };

    for (const auto& [area, color] : layout.Marks()) {
        painter.AddQuad({}, {corner.x + area.x, corner.y + area.y, area.width, area.height}, {}, faded(color));
    }
    if (_glow.a > 0) {
        for (const PlacedGlyph& glyph : layout.Glyphs()) {
            DrawGlyph(painter.List(), glyph, corner, painter.Shade(faded(_glow)), GlyphEdge::Soft);
        }
    }
    for (const PlacedGlyph& glyph : layout.Glyphs()) {
        DrawGlyph(painter.List(), glyph, corner, painter.Shade(glyph.color ? faded(*glyph.color) : GetColor()));
    }
}

} // namespace tendrio
