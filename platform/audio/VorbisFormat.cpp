/*
 * Decodes Ogg Vorbis out of a mapped file with libvorbisfile, whose callbacks treat the bytes as a
 * stream with its place in `_offset`. FromVorbis opens a probe to check the file and learn its
 * length and rate. Readers made later each open a decoder of their own over the shared bytes, so
 * their positions are independent.
 */
#include <algorithm>
#include <cstdio>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "platform/audio/ClipFormats.h"
#include "platform/base/Math.h"

namespace tendrio::ClipFormats {
namespace {

class VorbisReader final : public ClipReader {
public:
    explicit VorbisReader(std::shared_ptr<const MappedFile> source) : _source(std::move(source)) {
        // No close callback is given, since `_source` releases the mapping.
        _open = ov_open_callbacks(this, &_file, nullptr, 0, {ReadBytes, SeekBytes, nullptr, TellBytes}) == 0;
    }
    // The decoder keeps this object's address for its callbacks, so a copy would still read
    // through the first one.
    VorbisReader(const VorbisReader&) = delete;
    VorbisReader& operator=(const VorbisReader&) = delete;
    ~VorbisReader() override {
        if (_open) ov_clear(&_file);
    }

    // The order matters: the other queries need an opened file. A single stream means that
    // channels and rate cannot change on the way.
    bool IsPlayable() { return _open && ov_streams(&_file) == 1 && Channels() <= 2 && Frames() > 0; }
    std::int64_t Frames() { return ov_pcm_total(&_file, -1); }
    int SampleRate() { return SaturatingCast<int>(ov_info(&_file, -1)->rate); }

    void Read(std::int64_t firstFrame, std::span<StereoFrame> frames) override {
        // Silence comes first, so whatever an early return leaves unfilled is silent.
        std::ranges::fill(frames, StereoFrame{});
        // Reading on from the last position needs no seek.
        if (ov_pcm_tell(&_file) != firstFrame && ov_pcm_seek(&_file, firstFrame) != 0) return;
        const int lastChannel = Channels() - 1;
        while (!frames.empty()) {
            float** planes = nullptr;
            // The decoder may give fewer frames than asked for, hence the loop.
            const long count = ov_read_float(&_file, &planes, SaturatingCast<int>(frames.size()), nullptr);
            if (count <= 0) return;
            for (long i = 0; i < count; ++i) frames[i] = {planes[0][i], planes[lastChannel][i]};
            frames = frames.subspan(count);
        }
    }

private:
    int Channels() { return ov_info(&_file, -1)->channels; }

    static std::size_t ReadBytes(void* target, std::size_t size, std::size_t count, void* source) {
        auto& self = *static_cast<VorbisReader*>(source);
        // At the end this copies nothing, and the resulting 0 tells the library so. `copy` throws
        // for an offset beyond the end, which the clamp in SeekBytes rules out.
        const std::size_t copied = self._source->Bytes().copy(static_cast<char*>(target), size * count, self._offset);
        self._offset += static_cast<long>(copied);
        return copied / size;
    }

    static int SeekBytes(void* source, ogg_int64_t offset, int origin) {
        auto& self = *static_cast<VorbisReader*>(source);
        const long size = std::ssize(self._source->Bytes());
        const long base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? self._offset : size;
        self._offset = Clamp<long>(base + offset, 0, size);
        return 0;
    }

    static long TellBytes(void* source) { return static_cast<VorbisReader*>(source)->_offset; }

    std::shared_ptr<const MappedFile> _source;
    long _offset = 0;
    OggVorbis_File _file{};
    bool _open = false;
};

} // namespace

std::optional<AudioClip::Data> FromVorbis(std::shared_ptr<const MappedFile> file) {
    VorbisReader probe(file);
    if (!probe.IsPlayable()) return std::nullopt;
    return AudioClip::Data{probe.Frames(), probe.SampleRate(), [=] { return std::make_unique<VorbisReader>(file); }};
}

} // namespace tendrio::ClipFormats
