/*
 * Reads the atlas index once, on the first request, and afterwards answers by path from a map. The
 * index is a run of records in which each sprite belongs to the page named last before it, so
 * their order matters. Sprites of one page share its texture and differ in the region they show.
 */
#include "platform/graphics/Sprite.h"

#include <fstream>
#include <iomanip>
#include <map>

#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/graphics/AtlasFormat.h"

namespace tendrio {
namespace {

using SpritesByPath = std::map<std::string, std::shared_ptr<Sprite>, std::less<>>;

std::shared_ptr<Texture> ReadPage(std::istream& index, const std::filesystem::path& folder) {
    std::string file;
    int width = 0, height = 0;
    index >> std::quoted(file) >> width >> height;
    // A missing or unreadable number leaves 0 here, and the null then makes ReadAtlas stop.
    return width > 0 && height > 0 ? Texture::FromAtlasPage(folder / file, width, height) : nullptr;
}

void ReadSprite(std::istream& index, const std::shared_ptr<Texture>& page, SpritesByPath& sprites) {
    std::string path;
    Rect texels;
    Sprite::Layout layout;
    index >> std::quoted(path) >> texels.x >> texels.y >> texels.width >> texels.height;
    index >> layout.pivot.x >> layout.pivot.y >> layout.pixelsPerUnit >> layout.texelsPerPixel;
    index >> layout.border.left >> layout.border.bottom >> layout.border.right >> layout.border.top;
    // The name of "ui/button" is "button". A path without a slash is its own name, since npos + 1
    // is 0.
    if (index) sprites[path] = std::make_shared<Sprite>(page, texels, layout, path.substr(path.rfind('/') + 1));
}

SpritesByPath ReadAtlas() {
    const std::filesystem::path folder = ContentPath("atlas");
    std::ifstream index(folder / atlas::IndexFile);
    SpritesByPath sprites;
    std::shared_ptr<Texture> page;
    for (std::string kind; index >> kind;) {
        if (kind == "page") page = ReadPage(index, folder);
        if (!page) break;
        if (kind == "sprite") ReadSprite(index, page, sprites);
    }
    // A file that cannot be opened fails without reaching its end, so it is reported here too.
    // Sprites read before any damage stay usable.
    if (!index.eof()) Log::Error("{}: the index is missing or damaged", (folder / atlas::IndexFile).string());
    return sprites;
}

} // namespace

// The texture must not be null, as its size turns the texels into coordinates from 0 to 1. A
// region of 200 by 100 texels at 2 texels per pixel measures 100 by 50 pixels.
Sprite::Sprite(std::shared_ptr<Texture> texture, Rect texels, const Layout& layout, std::string name)
    : _texture(std::move(texture)),
      _layout(layout),
      _pixelSize(texels.Size() / layout.texelsPerPixel),
      _name(std::move(name)) {
    const Vector2 size = _texture->Size();
    _uv = {texels.x / size.x, texels.y / size.y, texels.width / size.x, texels.height / size.y};
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const Layout& layout) {
    return std::make_shared<Sprite>(texture, Rect::FromMinMax({}, texture->Size()), layout, texture->Name());
}

std::shared_ptr<Sprite> Sprite::LoadResource(std::string_view path) {
    // The atlas never changes, so it outlasts a restart of the engine, and so do its pages on the GPU.
    static const SpritesByPath Atlas = ReadAtlas();
    const auto found = Atlas.find(path);
    return found == Atlas.end() ? nullptr : found->second;
}

} // namespace tendrio
