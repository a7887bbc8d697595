/*
 * Defines the audio service's channels, snapshots and presets, with a text name for each value and
 * a table type keyed by channel or snapshot.
 */
#pragma once

#include "app/data/EnumData.h"
#include "framework/core/reflection/EnumNames.h"

namespace tendrio::app {

enum class AudioChannelType { SFX, Music };
enum class AudioSnapshotType { Default };
enum class AudioPresetType { Simple2D, Simple3D, ShortRange3D };

// These names also form the mixer's volume parameters, SFX giving "SFX Volume", so a changed name
// must be matched in the mixer.
constexpr auto NamesOf(AudioChannelType) {
    using enum AudioChannelType;
    return std::to_array<EnumName<AudioChannelType>>({{SFX, "SFX"}, {Music, "Music"}});
}

constexpr auto NamesOf(AudioSnapshotType) {
    return std::to_array<EnumName<AudioSnapshotType>>({{AudioSnapshotType::Default, "Default"}});
}

constexpr auto NamesOf(AudioPresetType) {
    using enum AudioPresetType;
    return std::to_array<EnumName<AudioPresetType>>(
        {{Simple2D, "Simple2D"}, {Simple3D, "Simple3D"}, {ShortRange3D, "ShortRange3D"}});
}

// A new channel has to be listed here too.
template <class T>
using AudioChannelTypeData = EnumData<T, AudioChannelType::SFX, AudioChannelType::Music>;
template <class T>
using AudioSnapshotTypeData = EnumData<T, AudioSnapshotType::Default>;

} // namespace tendrio::app
