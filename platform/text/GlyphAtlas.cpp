/*
 * Renders a glyph's distance field when it is first asked for and packs it into a texture page,
 * from left to right in rows that stack up the page. Find looks in the cache first; on a miss,
 * Render makes the field, Reserve finds room and the pixels are written there. Entries and pages
 * are never dropped, so page pointers and returned references stay valid.
 */
#include "platform/text/GlyphAtlas.h"

#include <algorithm>

namespace tendrio {
namespace {

constexpr int PageWidth = 1024;
constexpr int PageHeight = 2048;

Rect Divided(TexelRect block, float width, float height) {
    return {static_cast<float>(block.x) / width, static_cast<float>(block.y) / height,
            static_cast<float>(block.width) / width, static_cast<float>(block.height) / height};
}

} // namespace

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

const GlyphAtlas::Entry& GlyphAtlas::Find(Font& font, GlyphId glyph) {
    const auto known = _entries.find({&font, glyph});
    if (known != _entries.end()) return known->second;
    return _entries[{&font, glyph}] = Render(font, glyph);
}

GlyphAtlas::Entry GlyphAtlas::Render(Font& font, GlyphId glyph) {
    const GlyphField field = GlyphField::Of(font.Outline(glyph, TexelsPerEm), Spread);
    // A blank result is cached as well, so a space is not rendered again.
    if (field.pixels.empty()) return {};

    const TexelRect block = Reserve(field.width, field.height);
    // Reserve may have just added a page, so the last page is looked up after it.
    _pages.back()->Write(block, field.pixels);
    return {_pages.back().get(), Divided(block, PageWidth, PageHeight),
            Divided({field.left, field.bottom, field.width, field.height}, TexelsPerEm, TexelsPerEm)};
}

/// A field fades to nothing at its edge, so neighbours need no gap.
TexelRect GlyphAtlas::Reserve(int width, int height) {
    // The next row starts above the tallest glyph of this one: after a row at y = 0 with heights
    // 50 and 62, at y = 62.
    if (_shelf.width + width > PageWidth) _shelf = {0, _shelf.y + _shelf.height, 0, 0};
    if (_pages.empty() || _shelf.y + height > PageHeight) {
        _pages.push_back(Texture::Create(PageWidth, PageHeight, TextureFormat::Alpha));
        _shelf = {};
    }
    const TexelRect block{_shelf.width, _shelf.y, width, height};
    _shelf.width += width;
    _shelf.height = std::max(_shelf.height, height);
    return block;
}

} // namespace tendrio
