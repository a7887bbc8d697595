/*
 * Finds a clip's file and reads its size and length on first request by opening a decoder for a
 * moment.
 */
#include "platform/video/VideoClip.h"

#include <stdexcept>

#include "platform/base/Files.h"
#include "platform/video/VideoDecoder.h"

namespace tendrio {

std::shared_ptr<VideoClip> VideoClip::LoadResource(std::string_view path) {
    // Appends rather than replaces, so "a.b" becomes "a.b.mp4".
    const std::filesystem::path file = ContentPath(path) += ".mp4";
    return std::filesystem::exists(file) ? std::make_shared<VideoClip>(file) : nullptr;
}

const VideoClip::Facts& VideoClip::Probe() const {
    if (_facts) return *_facts;
    try {
        const VideoDecoder decoder(_file);
        return _facts.emplace(decoder.Width(), decoder.Height(), decoder.Length());
    } catch (const std::runtime_error&) {
        // The zeros are remembered too, so a damaged file is not opened again at each question.
        return _facts.emplace(0, 0, 0);
    }
}

} // namespace tendrio
