#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

// clang-format off
#define TENDRIO_FFMPEG_FUNCTIONS(F) \
    F(av_find_best_stream) F(av_frame_alloc) F(av_frame_free) F(av_log_set_level) F(av_packet_alloc) \
    F(av_packet_free) F(av_packet_unref) F(av_read_frame) F(av_seek_frame) F(av_strerror) \
    F(avcodec_alloc_context3) F(avcodec_flush_buffers) F(avcodec_free_context) F(avcodec_open2) \
    F(avcodec_parameters_to_context) F(avcodec_receive_frame) F(avcodec_send_packet) \
    F(avformat_close_input) F(avformat_open_input) \
    F(swr_alloc_set_opts2) F(swr_convert) F(swr_free) F(swr_init) \
    F(sws_freeContext) F(sws_getCachedContext) F(sws_getCoefficients) F(sws_scale) F(sws_setColorspaceDetails)
// clang-format on

namespace tendrio {

/// FFmpeg's functions, looked up when the first video is opened. Linking its libraries would add 50 ms or more to
/// every start, for a film that most starts never show.
struct FFmpeg {
#define TENDRIO_DECLARE(name) decltype(&::name) name = nullptr;
    TENDRIO_FFMPEG_FUNCTIONS(TENDRIO_DECLARE)
#undef TENDRIO_DECLARE

    /// Throws `std::runtime_error` when a library or a function is missing.
    static const FFmpeg& Get();
};

} // namespace tendrio
