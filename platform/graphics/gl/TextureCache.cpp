/*
 * Keeps a GL copy of each texture that is drawn, found by the texture's address. Bind first makes
 * room for a new copy, then has BindCopy create it or bring it up to date, and stamps it with the
 * frame number that BeginFrame advances; eviction goes by that stamp. Atlas pages are streamed
 * from compressed files and count against the budget, while other textures are uploaded from their
 * bytes in memory and count as nothing. A GL context must be current before the cache is made,
 * since the constructor asks for the renderer's name.
 */
#include "platform/graphics/gl/TextureCache.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <utility>

#include <zstd.h>

#include "platform/base/Log.h"
#include "platform/graphics/AtlasFormat.h"
#include "platform/graphics/Screen.h"

namespace tendrio {
namespace {

atlas::Detail DetailOf(const std::filesystem::path& file) {
    return static_cast<atlas::Detail>(std::ifstream(file, std::ios::binary).get());
}

/// Unpacks a file piece by piece, so that a page is never held whole beside the driver's copy.
class PageReader {
public:
    explicit PageReader(const std::filesystem::path& file) : _file(file, std::ios::binary) {
        // Skips the detail that DetailOf reads, as the compressed stream starts right after it.
        _file.ignore(sizeof(atlas::Detail));
    }

    /// Once the file has ended or proved damaged, gives transparent texels.
    void Read(std::span<std::uint8_t> texels) {
        ZSTD_outBuffer out{texels.data(), texels.size(), 0};
        while (!_failed && out.pos < out.size) {
            // A full output can leave input unread. It stays in `_in` for the next call, so the
            // file is read again just when that has run out.
            if (_in.pos == _in.size) {
                _file.read(_packed.data(), std::ssize(_packed));
                _in = {_packed.data(), static_cast<std::size_t>(_file.gcount()), 0};
            }
            const std::size_t before = out.pos;
            // The end of the file alone is no failure, because the decoder may still hold texels
            // from earlier input. It fails once there is no input and a call adds nothing, which
            // also ends the loop.
            _failed =
                ZSTD_isError(ZSTD_decompressStream(_stream.get(), &out, &_in)) || (_in.size == 0 && out.pos == before);
        }
        // The caller reuses its buffer, so without this the rest would show texels of an earlier
        // strip.
        std::ranges::fill(texels.subspan(out.pos), 0);
    }

    bool Failed() const { return _failed; }

private:
    std::ifstream _file;
    std::unique_ptr<ZSTD_DStream, decltype(&ZSTD_freeDStream)> _stream{ZSTD_createDStream(), ZSTD_freeDStream};
    std::vector<char> _packed = std::vector<char>(ZSTD_DStreamInSize());
    ZSTD_inBuffer _in{};
    bool _failed = false;
};

/// Leaves out the mip levels before `firstLevel`.
void UploadAtlasPage(const std::filesystem::path& file, int fullWidth, int fullHeight, int firstLevel) {
    constexpr int StripRows = 64;
    // Level 0 of the storage is level `firstLevel` of the file: with 1, a page of 2048 by 2048 is
    // stored from 1024 by 1024 down, with one level fewer.
    glTexStorage2D(GL_TEXTURE_2D, atlas::MipLevels - firstLevel, GL_RGBA8, fullWidth >> firstLevel,
                   fullHeight >> firstLevel);
    gl::SetSampling(GL_CLAMP_TO_EDGE, true);

    PageReader reader(file);
    std::vector<std::uint8_t> strip(static_cast<std::size_t>(fullWidth * StripRows * 4));
    // The file holds the smallest level first and can only be read forwards, so leaving out the
    // largest level means stopping early, without unpacking it.
    for (int level = atlas::MipLevels - 1; level >= firstLevel; --level) {
        const int width = fullWidth >> level, height = fullHeight >> level;
        for (int y = 0; y < height; y += StripRows) {
            // The last strip may be shorter: 100 rows go up as 64 and 36.
            const int rows = std::min(StripRows, height - y);
            reader.Read(std::span(strip).first(static_cast<std::size_t>(width * rows * 4)));
            glTexSubImage2D(GL_TEXTURE_2D, level - firstLevel, 0, y, width, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                            strip.data());
        }
    }
    if (reader.Failed()) Log::Error("{}: the atlas page is missing or damaged", file.string());
}

GLenum ChannelsOf(const Texture& texture) {
    return texture.Format() == TextureFormat::Rgba ? GL_RGBA : GL_RED;
}

// llvmpipe is Mesa's renderer on the CPU.
bool IsSoftwareRenderer() {
    return std::string_view(reinterpret_cast<const char*>(glGetString(GL_RENDERER))).starts_with("llvmpipe");
}

} // namespace

TextureCache::TextureCache(FrameCounters& counters) : _counters(counters), _isSoftware(IsSoftwareRenderer()) {}

void TextureCache::BeginFrame(int pictureHeight) {
    ++_frame;
    const bool halves = _isSoftware && pictureHeight <= Screen::DefaultHeight;
    // Copies made under the other setting have the wrong first level and the wrong `pageBytes`, so
    // all go and are uploaded again when next bound.
    if (std::exchange(_halvesFinePages, halves) != halves) _copies.clear();
    std::erase_if(_copies, [](const auto& entry) { return entry.second.original.expired(); });
    // Prewarming asks for room but evicts nothing. A page prewarmed and not yet drawn keeps
    // `lastDrawn` at 0, so it counts as the longest idle and goes first when Bind needs room.
    if (const auto texture = Texture::NextToPrewarm(); texture && HasRoomFor(*texture)) BindCopy(0, *texture);
}

void TextureCache::Bind(int unit, const Texture& texture) {
    // Room is made before the new entry exists: HasRoomFor adds the page to all copies in the map
    // and would otherwise count it twice.
    if (!_copies.contains(&texture)) MakeRoomFor(texture);
    BindCopy(unit, texture).lastDrawn = _frame;
}

TextureCache::Copy& TextureCache::BindCopy(int unit, const Texture& texture) {
    const auto [entry, isNew] = _copies.try_emplace(&texture);
    Copy& copy = entry->second;
    // Binding comes first because the upload functions write to whichever texture is bound.
    gl::BindTexture(unit, copy.object);
    if (!isNew && copy.revision == texture.Revision()) return copy;

    if (isNew) {
        copy.original = texture.weak_from_this();
        copy.pageBytes = PageBytes(texture);
        UploadWhole(texture);
    } else {
        UploadRowsChangedSince(copy.revision, texture);
    }
    copy.revision = texture.Revision();
    ++_counters.textureUploads;
    return copy;
}

std::int64_t TextureCache::PageBudget() const {
    constexpr std::int64_t Mebibyte = 1 << 20;
    if (!_isSoftware) return 256 * Mebibyte;
    return (_halvesFinePages ? 22 : 48) * Mebibyte;
}

int TextureCache::FirstLevelOf(const Texture& page) const {
    // The file is opened just when halving is on, as the detail makes no difference otherwise.
    return _halvesFinePages && DetailOf(page._pageFile) == atlas::Detail::Fine ? 1 : 0;
}

std::int64_t TextureCache::PageBytes(const Texture& texture) const {
    if (texture._pageFile.empty()) return 0;
    const int level = FirstLevelOf(texture);
    const std::int64_t largestLevel =
        std::int64_t{texture.Width() >> level} * (texture.Height() >> level) * texture.BytesPerTexel();
    // Each mip level has a quarter of the texels of the one before, and 1 + 1/4 + 1/16 and so on
    // comes to 4/3. A page of 1024 by 1024 at 4 bytes a texel counts as about 5.3 MiB.
    return largestLevel + largestLevel / 3;
}

bool TextureCache::HasRoomFor(const Texture& texture) const {
    std::int64_t bytes = PageBytes(texture);
    if (bytes == 0) return true;
    for (const auto& [original, copy] : _copies) bytes += copy.pageBytes;
    return bytes <= PageBudget();
}

void TextureCache::MakeRoomFor(const Texture& texture) {
    const auto idleFrames = [this](const auto& entry) {
        // Copies that are not pages count as 0 frames idle, so they are not evicted: dropping them
        // would not bring the sum down.
        return entry.second.pageBytes > 0 ? _frame - entry.second.lastDrawn : 0;
    };
    while (!HasRoomFor(texture)) {
        const auto idlest = std::ranges::max_element(_copies, {}, idleFrames);
        // What is on screen stays, whatever the budget.
        if (idlest == _copies.end() || idleFrames(*idlest) <= 1) return;
        _copies.erase(idlest);
    }
}

void TextureCache::UploadWhole(const Texture& texture) const {
    if (!texture._pageFile.empty()) {
        return UploadAtlasPage(texture._pageFile, texture.Width(), texture.Height(), FirstLevelOf(texture));
    }

    const bool isAlpha = texture.Format() == TextureFormat::Alpha;
    glTexImage2D(GL_TEXTURE_2D, 0, isAlpha ? GL_R8 : GL_RGBA8, texture.Width(), texture.Height(), 0,
                 ChannelsOf(texture), GL_UNSIGNED_BYTE, texture._bytes.data());
    gl::SetSampling(texture.Wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE, false);
    if (!isAlpha) return;
    for (const GLenum channel :
         std::array<GLenum, 3>{GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A}) {
        // The one stored channel is red. Reading it for green, blue and alpha too gives the shader
        // the same value in all four.
        glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
    }
}

// Sends one block from the first changed row to the last, with any unchanged rows between them. If
// rows 3 and 7 of 10 changed, `first` is 3 and `end` is 8, so five rows go up.
void TextureCache::UploadRowsChangedSince(std::uint32_t revision, const Texture& texture) {
    const auto isCurrent = [&](int y) { return texture._rowRevisions[static_cast<std::size_t>(y)] <= revision; };
    int first = 0, end = texture.Height();
    while (first < end && isCurrent(first)) ++first;
    while (first < end && isCurrent(end - 1)) --end;
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, texture.Width(), end - first, ChannelsOf(texture), GL_UNSIGNED_BYTE,
                    texture._bytes.data() + texture.OffsetOf(0, first));
}

} // namespace tendrio
