/*
 * Opens FFmpeg's shared libraries at run time and fills a table of function pointers, which
 * callers then share. The macro list in the header drives both the declarations and the lookups,
 * so a function added there is found here too.
 */
#include "platform/video/FFmpeg.h"

#include <array>
#include <span>
#include <stdexcept>
#include <string>

#include <dlfcn.h>

namespace tendrio {
namespace {

void* OpenLibrary(const std::string& name, int version) {
    // The major version comes from the headers compiled against, because struct layouts may differ
    // between majors.
    const std::string file = name + ".so." + std::to_string(version);
    void* library = dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!library) throw std::runtime_error(dlerror());
    return library;
}

/// A library also answers for those that it depends on.
void* FindFunction(std::span<void* const> libraries, const char* name) {
    for (void* library : libraries) {
        if (void* function = dlsym(library, name)) return function;
    }
    throw std::runtime_error(std::string("FFmpeg has no function ") + name);
}

FFmpeg Load() {
    // These handles stay open, as the pointers found through them must remain valid.
    const std::array libraries{OpenLibrary("libavformat", LIBAVFORMAT_VERSION_MAJOR),
                               OpenLibrary("libswscale", LIBSWSCALE_VERSION_MAJOR),
                               OpenLibrary("libswresample", LIBSWRESAMPLE_VERSION_MAJOR)};
    FFmpeg ffmpeg;
#define TENDRIO_FIND(name) ffmpeg.name = reinterpret_cast<decltype(ffmpeg.name)>(FindFunction(libraries, #name));
    TENDRIO_FFMPEG_FUNCTIONS(TENDRIO_FIND)
#undef TENDRIO_FIND
    ffmpeg.av_log_set_level(AV_LOG_QUIET);
    return ffmpeg;
}

} // namespace

const FFmpeg& FFmpeg::Get() {
    // Loaded once, even with several threads calling; if loading throws, the next call tries
    // again.
    static const FFmpeg ffmpeg = Load();
    return ffmpeg;
}

} // namespace tendrio
