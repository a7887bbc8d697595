#pragma once

#include <cstdint>

/// The frame clock, in seconds. It stands still within a frame.
namespace tendrio::Time {

/// The last frame's length, held to a third of a second and then scaled.
float DeltaTime();
float UnscaledDeltaTime();
inline float DeltaTime(bool unscaled) {
    return unscaled ? UnscaledDeltaTime() : DeltaTime();
}

/// The sum of the scaled frame times.
double Now();
/// Real time since the start.
double Realtime();
std::int64_t FrameCount();

float Scale();
void SetScale(float scale);

/// For the engine: begins the next frame.
void Advance(float realSeconds);

} // namespace tendrio::Time
