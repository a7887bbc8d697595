#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/content/Sfx.h"

namespace tendrio::game {

/// What each effect of the game's sound player sounds like: the bank's own entries, laid over a built-in table.
/// A clip is named by its resource path, which the player loads; an empty path is an unfilled slot.
struct AudioBank {
    static constexpr char SfxResourcePath[] = "ZandovarAudio/sfx/";
    static constexpr char MusicResourcePath[] = "ZandovarAudio/music/";
    static constexpr char ComboResourcePrefix[] = "combo_";
    static constexpr int ComboResourceCount = 11;

    /// A row of the built-in table. A stem is a clip's name under SfxResourcePath.
    struct Default {
        Sfx Id{};
        float Volume = 1;
        std::vector<std::string> Stems{};
        float Pitch = 1;
        bool Enabled = true;
    };

    struct SfxEntry {
        Sfx id{};
        bool enabled = true;
        std::vector<std::string> clips{};
        float volume = 1;
        float pitch = 1;
        float pitchJitter = 0; ///< Random spread of the pitch, either way.

        /// The row's tuning, with no clips.
        static SfxEntry From(const Default& row);

        bool HasClips() const;
        /// One of the clips, at random.
        std::optional<std::string> PickClip() const;

        bool operator==(const SfxEntry&) const = default;
    };

    struct MusicEntry {
        std::string key;
        std::string clip;
    };

    std::vector<SfxEntry> entries;
    std::vector<std::string> comboLadder;
    float comboVolume = 0.55f;
    std::vector<MusicEntry> music;
    std::string mainMenuMusic;

    /// The bank's first entry for the effect, else one made from the table.
    SfxEntry Get(Sfx id) const;
    std::optional<std::string> MusicFor(std::string_view key) const;

    /// Leaves one entry per table row, in table order; `resetTuning` also puts their numbers back, but not their clips.
    /// Answers whether anything changed.
    bool SyncEntries(bool resetTuning);

    static AudioBank CreateDefault();
    static std::span<const Default> Defaults();
    /// An effect without a row gets a neutral one.
    static Default DefaultFor(Sfx id);
    static std::vector<std::string> StemsFor(Sfx id);
};

} // namespace tendrio::game
