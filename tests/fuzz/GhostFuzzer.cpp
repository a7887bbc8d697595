// Any text is either refused or plays back safely and can be stored again.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/core/ghosts/Base64.h"
#include "game/core/ghosts/GhostRunCodec.h"
#include "game/core/ghosts/GhostTrack.h"

namespace {

using namespace tendrio::game;

void Require(bool holds) {
    if (!holds) std::abort();
}

void Play(GhostTrack& track, float duration) {
    for (const float fraction : {-1.0f, 0.0f, 0.31f, 0.99f, 0.5f, 0.01f, 1.0f, 2.0f}) {
        const auto sample = track.Sample(duration * fraction);
        Require(sample && std::isfinite(sample->x) && std::isfinite(sample->y));
    }
}

void DecodeAndPlay(std::string_view text) {
    const auto run = GhostRunCodec::TryDecode(text);
    if (!run) return;

    GhostTrack replay;
    replay.LoadReplay(run->samples);
    Play(replay, run->Duration());

    GhostTrack live;
    for (const GhostSample& sample : run->samples) live.Add(sample, run->Duration());
    Play(live, run->Duration());

    const auto again = GhostRunCodec::TryDecode(GhostRunCodec::Encode(*run).value());
    Require(again && again->seed == run->seed && again->samples.size() == run->samples.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    DecodeAndPlay(input);
    // Few inputs are Base64 by chance, so each is also tried as the record inside.
    DecodeAndPlay(Base64::Encode(input));
    return 0;
}
