/*
 * Encodes a signal in memory, as 16-bit WAV or as Ogg Vorbis depending on the file's extension,
 * and then puts the bytes in place under the final name. For Vorbis, frames pass through the
 * encoder as blocks, packets and pages, and the pages collect in one string. The headers must go
 * first and an empty feed last.
 */
#include "tools/sound/SoundFile.h"

#include <fstream>
#include <span>
#include <stdexcept>

#include <vorbis/vorbisenc.h>

namespace tendrio::synth {
namespace {

// Writes the lowest byte first on any machine, as WAV requires. The type sets the width: a
// uint16_t of 0x1234 becomes the bytes 34 12.
template <class Integer>
void Append(std::string& bytes, Integer value) {
    for (size_t i = 0; i < sizeof(Integer); ++i) bytes += static_cast<char>(value >> (8 * i));
}

std::string EncodeWave(const Signal& signal) {
    // The header bytes that follow the size field: 4 for "WAVE", 8 + 16 for the format chunk and 8
    // to open the data chunk.
    constexpr uint32_t HeaderBytes = 36;
    constexpr uint32_t FormatBytes = 16;
    constexpr uint16_t Pcm = 1;
    constexpr uint16_t Bits = 16;
    constexpr uint16_t FrameBytes = Channels * sizeof(int16_t);
    const auto dataBytes = static_cast<uint32_t>(signal.size() * FrameBytes);

    std::string bytes = "RIFF";
    Append(bytes, HeaderBytes + dataBytes);
    bytes += "WAVEfmt ";
    Append(bytes, FormatBytes);
    Append(bytes, Pcm);
    // The type is given because the constant is an int and would fill four bytes instead of two.
    Append<uint16_t>(bytes, Channels);
    Append<uint32_t>(bytes, SampleRate);
    Append<uint32_t>(bytes, SampleRate * FrameBytes);
    Append(bytes, FrameBytes);
    Append(bytes, Bits);
    bytes += "data";
    Append(bytes, dataBytes);
    for (const Frame& frame : signal) {
        // Samples must lie within -1..1 to fit; 1 becomes 32767 and -1 becomes -32767.
        for (const float sample : frame) Append(bytes, static_cast<int16_t>(std::lrint(sample * INT16_MAX)));
    }
    return bytes;
}

class VorbisEncoder {
public:
    VorbisEncoder() {
        constexpr float Quality = 0.5f;
        vorbis_info_init(&_info);
        if (vorbis_encode_init_vbr(&_info, Channels, SampleRate, Quality) != 0) {
            throw std::runtime_error("the Vorbis encoder did not start");
        }
        vorbis_analysis_init(&_state, &_info);
        vorbis_block_init(&_state, &_block);
        // A fixed serial number keeps the output the same from build to build.
        ogg_stream_init(&_stream, 1);
        WriteHeaders();
    }

    // The libraries' structs point to each other and own memory, which a copy would free a second
    // time.
    VorbisEncoder(const VorbisEncoder&) = delete;
    VorbisEncoder& operator=(const VorbisEncoder&) = delete;

    ~VorbisEncoder() {
        ogg_stream_clear(&_stream);
        vorbis_block_clear(&_block);
        vorbis_dsp_clear(&_state);
        vorbis_info_clear(&_info);
    }

    // Good for one sound per encoder, since it ends the stream and moves the bytes out.
    std::string Encode(std::span<const Frame> frames) {
        constexpr size_t ChunkFrames = 4096;
        for (size_t at = 0; at < frames.size(); at += ChunkFrames) {
            Feed(frames.subspan(at, std::min(ChunkFrames, frames.size() - at)));
        }
        Feed({});
        // Fetches what still waits for a full page.
        TakePages(ogg_stream_flush);
        return std::move(_bytes);
    }

private:
    void WriteHeaders() {
        vorbis_comment comment;
        vorbis_comment_init(&comment);
        std::array<ogg_packet, 3> headers;
        vorbis_analysis_headerout(&_state, &comment, &headers[0], &headers[1], &headers[2]);
        for (ogg_packet& header : headers) ogg_stream_packetin(&_stream, &header);
        vorbis_comment_clear(&comment);
        // Flushed so that the audio starts on a page of its own, as Ogg Vorbis demands.
        TakePages(ogg_stream_flush);
    }

    /// No frames mark the end.
    void Feed(std::span<const Frame> frames) {
        // The encoder wants one array per channel, while a signal keeps the channels of a frame
        // together.
        float** planes = vorbis_analysis_buffer(&_state, static_cast<int>(frames.size()));
        for (size_t i = 0; i < frames.size(); ++i) {
            for (int channel = 0; channel < Channels; ++channel) planes[channel][i] = frames[i][channel];
        }
        vorbis_analysis_wrote(&_state, static_cast<int>(frames.size()));
        while (vorbis_analysis_blockout(&_state, &_block) == 1) {
            // No packet is asked for here, because the bitrate management hands them out below.
            vorbis_analysis(&_block, nullptr);
            vorbis_bitrate_addblock(&_block);
            for (ogg_packet packet; vorbis_bitrate_flushpacket(&_state, &packet) == 1;) {
                ogg_stream_packetin(&_stream, &packet);
            }
            TakePages(ogg_stream_pageout);
        }
    }

    void TakePages(int (*nextPage)(ogg_stream_state*, ogg_page*)) {
        // Both functions return 0 once no page is ready. A page points into the stream's own
        // memory, so it is copied before the next call.
        for (ogg_page page; nextPage(&_stream, &page) != 0;) {
            _bytes.append(page.header, page.header + page.header_len);
            _bytes.append(page.body, page.body + page.body_len);
        }
    }

    vorbis_info _info;
    vorbis_dsp_state _state;
    vorbis_block _block;
    ogg_stream_state _stream;
    std::string _bytes;
};

std::string Encode(const std::filesystem::path& file, const Signal& signal) {
    // The comparison is case-sensitive, so ".WAV" is refused.
    if (file.extension() == ".wav") return EncodeWave(signal);
    if (file.extension() == ".ogg") return VorbisEncoder().Encode(signal);
    throw std::runtime_error(file.string() + ": expected a name that ends in .wav or .ogg");
}

} // namespace

void WriteSoundFile(const std::filesystem::path& file, const Signal& signal) {
    // Encoding comes first, so a bad extension throws before the disk is touched.
    const std::string bytes = Encode(file, signal);
    std::filesystem::create_directories(file.parent_path());
    // A running game has its clips mapped, so the old file must be replaced, not written over.
    const std::string draft = file.string() + ".new";
    std::ofstream stream(draft, std::ios::binary);
    // The flush brings a full disk to light before the rename, so a failed write leaves the old
    // file as it was.
    if (!(stream << bytes << std::flush)) throw std::runtime_error(draft + ": cannot be written");
    std::filesystem::rename(draft, file);
}

} // namespace tendrio::synth
