#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/base/Vector.h"
#include "platform/graphics/Texture.h"
#include "platform/text/Font.h"

namespace tendrio {

/// The distance fields of every glyph drawn so far, of all fonts, on a few shared pages. A glyph is rendered the first
/// time that it is asked for, and that one picture serves every size.
class GlyphAtlas {
public:
    static constexpr float TexelsPerEm = 56;
    /// How far a field reaches to either side of the outline, in texels.
    static constexpr int Spread = 7;

    struct Entry {
        /// None for a glyph without ink.
        const Texture* page = nullptr;
        Rect uv;
        /// In ems from the pen.
        Rect area;
    };

    static GlyphAtlas& Shared();

    const Entry& Find(Font& font, GlyphId glyph);

private:
    Entry Render(Font& font, GlyphId glyph);
    TexelRect Reserve(int width, int height);

    std::map<std::pair<const Font*, GlyphId>, Entry> _entries;
    std::vector<std::shared_ptr<Texture>> _pages;
    /// The used part of the row of glyphs that is being filled on the last page.
    TexelRect _shelf;
};

} // namespace tendrio
