/*
 * Keeps texels in memory with a revision number for the whole texture and one for each row, which
 * tell the rows of the latest change from the others. A texture made from an atlas page holds its
 * size and file but no texels, and its empty byte vector is the sign by which access to them is
 * refused. Apart from that, a process-wide queue lists textures to prewarm, without keeping them
 * alive.
 */
#include "platform/graphics/Texture.h"

#include <algorithm>
#include <deque>
#include <stdexcept>

#include "platform/base/ProcessState.h"

namespace tendrio {
namespace {

struct PrewarmQueue : std::deque<std::weak_ptr<const Texture>> {};

// Adding 127 rounds to the nearest: 10 at alpha 20 is 0.78 and gives 1, where plain division would
// give 0.
std::uint8_t Premultiplied(std::uint8_t channel, std::uint8_t alpha) {
    return static_cast<std::uint8_t>((channel * alpha + 127) / 255);
}

} // namespace

Texture::Texture(int width, int height, TextureFormat format, TextureWrap wrap)
    : _width(width), _height(height), _format(format), _wrap(wrap) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("A texture needs a positive width and height.");
}

std::shared_ptr<Texture> Texture::Create(int width, int height, TextureFormat format, TextureWrap wrap) {
    std::shared_ptr<Texture> texture(new Texture(width, height, format, wrap));
    texture->_bytes.resize(texture->OffsetOf(0, height));
    texture->_rowRevisions.resize(static_cast<std::size_t>(height));
    return texture;
}

std::shared_ptr<Texture> Texture::FromAtlasPage(std::filesystem::path file, int width, int height) {
    std::shared_ptr<Texture> texture(new Texture(width, height, TextureFormat::Rgba, TextureWrap::Clamp));
    // Must come before the move, which may leave the path empty.
    texture->_name = file.stem();
    texture->_pageFile = std::move(file);
    return texture;
}

// Takes colors with straight alpha and stores them premultiplied, whereas Write stores its bytes
// as they come.
void Texture::SetPixels(std::span<const Color32> pixels) {
    if (_format != TextureFormat::Rgba || pixels.size() * 4 != _bytes.size()) {
        throw std::invalid_argument("The pixels do not fit the texture.");
    }
    std::uint8_t* byte = _bytes.data();
    for (const Color32 pixel : pixels) {
        *byte++ = Premultiplied(pixel.r, pixel.a);
        *byte++ = Premultiplied(pixel.g, pixel.a);
        *byte++ = Premultiplied(pixel.b, pixel.a);
        *byte++ = pixel.a;
    }
    std::ranges::fill(_rowRevisions, ++_revision);
}

void Texture::Write(TexelRect block, std::span<const std::uint8_t> bytes) {
    RequireInside(block);
    const std::size_t rowSize = OffsetOf(block.width, 0);
    if (bytes.size() != rowSize * static_cast<std::size_t>(block.height)) {
        throw std::invalid_argument("The bytes do not fit the block.");
    }
    ++_revision;
    for (int y = block.y; y < block.y + block.height; ++y) {
        std::copy_n(bytes.data(), rowSize, _bytes.data() + OffsetOf(block.x, y));
        bytes = bytes.subspan(rowSize);
        _rowRevisions[static_cast<std::size_t>(y)] = _revision;
    }
}

Color32 Texture::Pixel(int x, int y) const {
    RequireInside({x, y, 1, 1});
    const std::uint8_t* texel = &_bytes[OffsetOf(x, y)];
    // The one stored byte fills all four channels, which makes white premultiplied by that alpha.
    if (_format == TextureFormat::Alpha) return {texel[0], texel[0], texel[0], texel[0]};
    return {texel[0], texel[1], texel[2], texel[3]};
}

void Texture::Prewarm() const {
    auto& queue = ProcessState<PrewarmQueue>();
    // A texture that asks again moves to the back instead of waiting twice. Entries whose texture
    // is gone are dropped on the way.
    std::erase_if(queue, [this](const auto& queued) { return queued.expired() || queued.lock().get() == this; });
    queue.push_back(weak_from_this());
}

std::shared_ptr<const Texture> Texture::NextToPrewarm() {
    auto& queue = ProcessState<PrewarmQueue>();
    if (queue.empty()) return nullptr;
    // Gives null for a texture that was destroyed while it waited; its entry is removed all the
    // same.
    std::shared_ptr<const Texture> next = queue.front().lock();
    queue.pop_front();
    return next;
}

std::size_t Texture::OffsetOf(int x, int y) const {
    // Multiplies in 64 bits, since the byte count of a large texture can exceed an int.
    return static_cast<std::size_t>((std::int64_t{y} * _width + x) * BytesPerTexel());
}

void Texture::RequireInside(TexelRect block) const {
    if (_bytes.empty()) throw std::invalid_argument("The texels of an atlas page are not kept in memory.");
    // With negative values ruled out first, the subtraction cannot overflow, as x + width could.
    // In a texture 64 wide, a block at x 60 may be at most 4 wide.
    if (std::min({block.x, block.y, block.width, block.height}) < 0 || block.width > _width - block.x ||
        block.height > _height - block.y) {
        throw std::invalid_argument("The block leaves the texture.");
    }
}

} // namespace tendrio
