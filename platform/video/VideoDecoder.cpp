/*
 * Decodes one stream of a file through FFmpeg, either pictures one at a time or the whole sound at
 * once. A track reads packets, feeds those of its stream to the codec and hands out frames;
 * pictures are then scaled into a texture, and sound is converted to stereo floats. Each track
 * opens the file for itself, so decoding sound does not move the picture position. A picture must
 * have been decoded before it can be copied, and the next decoding replaces it.
 */
#include "platform/video/VideoDecoder.h"

#include <array>
#include <stdexcept>

#include "platform/audio/AudioClip.h"
#include "platform/graphics/Texture.h"
#include "platform/video/FFmpeg.h"

namespace tendrio {
namespace {

const FFmpeg& Av() {
    return FFmpeg::Get();
}

struct Release {
    // FFmpeg takes the address in order to null the pointer; here that is only the parameter,
    // which the owner has already given up.
    void operator()(AVFormatContext* context) const { Av().avformat_close_input(&context); }
    void operator()(AVCodecContext* context) const { Av().avcodec_free_context(&context); }
    void operator()(AVPacket* packet) const { Av().av_packet_free(&packet); }
    void operator()(AVFrame* frame) const { Av().av_frame_free(&frame); }
    void operator()(SwsContext* context) const { Av().sws_freeContext(context); }
    void operator()(SwrContext* context) const { Av().swr_free(&context); }
};
template <class T>
using Owned = std::unique_ptr<T, Release>;

// FFmpeg reports errors as negative numbers. Other results pass through, so a stream index can be
// checked and used in one expression.
int Check(int result) {
    if (result >= 0) return result;
    std::array<char, AV_ERROR_MAX_STRING_SIZE> text{};
    Av().av_strerror(result, text.data(), text.size());
    throw std::runtime_error(text.data());
}

/// The streams are taken as the header describes them, which spares decoding pictures just to find out.
Owned<AVFormatContext> OpenFile(const std::filesystem::path& file) {
    AVFormatContext* opened = nullptr;
    // The "file:" prefix keeps a colon in the path from being read as a protocol. On failure
    // FFmpeg frees the context itself, so ownership is taken only after the check.
    Check(Av().avformat_open_input(&opened, ("file:" + file.string()).c_str(), nullptr, nullptr));
    return Owned<AVFormatContext>(opened);
}

/// The frames of a file's main stream of one kind.
class Track {
public:
    Track(const std::filesystem::path& file, AVMediaType kind) : _format(OpenFile(file)) {
        const AVCodec* codec = nullptr;
        const int index = Av().av_find_best_stream(_format.get(), kind, -1, -1, &codec, 0);
        // A missing stream is no error here: the track then has neither stream nor codec, and
        // callers must ask Exists() before using anything else.
        if (index == AVERROR_STREAM_NOT_FOUND) return;
        _stream = _format->streams[Check(index)];
        _codec.reset(Av().avcodec_alloc_context3(codec));
        Check(Av().avcodec_parameters_to_context(_codec.get(), _stream->codecpar));
        // Makes the decoder report damage it detects as an error.
        _codec->err_recognition = AV_EF_EXPLODE;
        Check(Av().avcodec_open2(_codec.get(), codec, nullptr));
    }

    bool Exists() const { return _stream != nullptr; }
    AVCodecContext& Codec() const { return *_codec; }
    const AVFrame& Frame() const { return *_frame; }

    double Length() const {
        // The stream counts in its own time base, the container in units of AV_TIME_BASE. When
        // neither knows its duration, the length is 0.
        if (_stream->duration > 0) return Seconds(_stream->duration);
        return _format->duration > 0 ? static_cast<double>(_format->duration) / AV_TIME_BASE : 0;
    }

    double FrameTime() const {
        if (_frame->best_effort_timestamp == AV_NOPTS_VALUE) return 0;
        // With a time base of 1/1000, a stream starting at 500 and a frame stamped 540, the answer
        // is 0.04 s.
        return Seconds(_frame->best_effort_timestamp) - Seconds(Start());
    }

    bool NextFrame() {
        int result = 0;
        while ((result = Av().avcodec_receive_frame(_codec.get(), _frame.get())) == AVERROR(EAGAIN)) Feed();
        return result != AVERROR_EOF && Check(result) == 0;
    }

    void Rewind() {
        Check(Av().av_seek_frame(_format.get(), _stream->index, Start(), AVSEEK_FLAG_BACKWARD));
        // Drops frames left from the old position and ends the drained state; without it a decoder
        // that had reached the end would go on reporting the end.
        Av().avcodec_flush_buffers(_codec.get());
    }

private:
    double Seconds(std::int64_t ticks) const { return static_cast<double>(ticks) * av_q2d(_stream->time_base); }
    std::int64_t Start() const { return _stream->start_time == AV_NOPTS_VALUE ? 0 : _stream->start_time; }

    void Feed() {
        Av().av_packet_unref(_packet.get());
        const int result = Av().av_read_frame(_format.get(), _packet.get());
        if (result == AVERROR_EOF) {
            // A null packet starts draining: the decoder gives out the frames it still holds, then
            // reports the end.
            Check(Av().avcodec_send_packet(_codec.get(), nullptr));
        } else if (Check(result) == 0 && _packet->stream_index == _stream->index) {
            Check(Av().avcodec_send_packet(_codec.get(), _packet.get()));
        }
    }

    Owned<AVFormatContext> _format;
    // Belongs to the format context and is valid only as long as that is.
    AVStream* _stream = nullptr;
    Owned<AVCodecContext> _codec;
    Owned<AVPacket> _packet{Av().av_packet_alloc()};
    Owned<AVFrame> _frame{Av().av_frame_alloc()};
};

/// Gives interleaved stereo floats at the source's own rate.
Owned<SwrContext> OpenResampler(AVCodecContext& source) {
    AVChannelLayout stereo{.order = AV_CHANNEL_ORDER_NATIVE, .nb_channels = 2, .u = {.mask = AV_CH_LAYOUT_STEREO}};
    SwrContext* made = nullptr;
    Check(Av().swr_alloc_set_opts2(&made, &stereo, AV_SAMPLE_FMT_FLT, source.sample_rate, &source.ch_layout,
                                   source.sample_fmt, source.sample_rate, 0, nullptr));
    // Owned before it is initialised, so that a failure there frees it.
    Owned<SwrContext> resampler(made);
    Check(Av().swr_init(made));
    return resampler;
}

} // namespace

struct VideoDecoder::State {
    Track track;
    // Kept between pictures, like the texels, to spare setting it up and allocating for each one.
    Owned<SwsContext> scaler;
    std::vector<std::uint8_t> texels;
};

VideoDecoder::VideoDecoder(const std::filesystem::path& file) : _state(new State{{file, AVMEDIA_TYPE_VIDEO}}) {
    if (!_state->track.Exists()) throw std::runtime_error("The file holds no video");
}

// Defined where State is complete, as the unique_ptr needs that to delete it.
VideoDecoder::~VideoDecoder() = default;

int VideoDecoder::Width() const {
    return _state->track.Codec().width;
}

int VideoDecoder::Height() const {
    return _state->track.Codec().height;
}

double VideoDecoder::Length() const {
    return _state->track.Length();
}

std::optional<double> VideoDecoder::NextPicture() {
    if (!_state->track.NextFrame()) return std::nullopt;
    return _state->track.FrameTime();
}

void VideoDecoder::CopyPictureTo(Texture& texture) {
    const AVFrame& frame = _state->track.Frame();
    Owned<SwsContext>& scaler = _state->scaler;
    // FFmpeg takes over the old scaler and returns it if sizes and format still match; otherwise
    // it frees it and makes another. A change of picture size within the stream is thus handled.
    scaler.reset(Av().sws_getCachedContext(scaler.release(), frame.width, frame.height,
                                           static_cast<AVPixelFormat>(frame.format), texture.Width(), texture.Height(),
                                           AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!scaler) throw std::runtime_error("The picture cannot be converted");
    constexpr int FixedPointOne = 1 << 16;
    const int* matrix = Av().sws_getCoefficients(frame.colorspace);
    // The source range follows the frame, while the output uses the full range. Brightness stays
    // at 0, contrast and saturation at one in 16.16 fixed point.
    Av().sws_setColorspaceDetails(scaler.get(), matrix, frame.color_range == AVCOL_RANGE_JPEG, matrix, 1, 0,
                                  FixedPointOne, FixedPointOne);

    // The scaler works in groups of texels and may leave or overrun a row's last few, so its rows get room to spare.
    constexpr std::size_t RowAlignment = 64;
    const std::size_t rowBytes = static_cast<std::size_t>(texture.Width()) * texture.BytesPerTexel();
    // For 100 texels of 4 bytes a row fills 400 bytes and the stride is (6 + 2) * 64 = 512.
    const std::size_t stride = (rowBytes / RowAlignment + 2) * RowAlignment;
    _state->texels.resize(stride * texture.Height());
    const std::array<std::uint8_t*, 4> planes{_state->texels.data()};
    const std::array<int, 4> strides{static_cast<int>(stride)};
    Check(Av().sws_scale(scaler.get(), frame.data, frame.linesize, 0, frame.height, planes.data(), strides.data()));

    for (int row = 0; row < texture.Height(); ++row) {
        // The scaler puts the top row first, and it goes to the texture's highest row: with height
        // 720, row 0 lands in row 719. Only the row's own bytes are copied, not the spare ones.
        const TexelRect target{0, texture.Height() - 1 - row, texture.Width(), 1};
        texture.Write(target, std::span(_state->texels).subspan(row * stride, rowBytes));
    }
}

void VideoDecoder::Rewind() {
    _state->track.Rewind();
}

std::shared_ptr<AudioClip> VideoDecoder::DecodeSound(const std::filesystem::path& file) {
    constexpr int Channels = 2;
    Track track(file, AVMEDIA_TYPE_AUDIO);
    if (!track.Exists()) return nullptr;
    const Owned<SwrContext> resampler = OpenResampler(track.Codec());

    std::vector<float> samples;
    while (track.NextFrame()) {
        const AVFrame& frame = track.Frame();
        const std::size_t filled = samples.size();
        // FFmpeg counts samples per channel, so a frame of 1024 needs 2048 floats. The rate is
        // unchanged, so the output needs no more room than that.
        samples.resize(filled + static_cast<std::size_t>(frame.nb_samples) * Channels);
        auto* target = reinterpret_cast<std::uint8_t*>(samples.data() + filled);
        Check(Av().swr_convert(resampler.get(), &target, frame.nb_samples,
                               const_cast<const std::uint8_t**>(frame.extended_data), frame.nb_samples));
    }
    if (samples.empty()) return nullptr;
    return AudioClip::Create(file.stem().string(), samples, Channels, track.Codec().sample_rate);
}

} // namespace tendrio
