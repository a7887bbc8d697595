/*
 * Turns two tables into the list of sound groups that the sound manager plays from. One table
 * names its IDs singly, with their clips, takes and pitch spread; the other makes runs of numbered
 * IDs from patterns. The two dash sounds on the ambience bus are written out by hand. Both buses
 * are loaded as resources, so the mixer must be registered before the list is built.
 */
#include "scenes/audio/SoundGroups.h"

#include <fmt/core.h>

#include "game/core/content/AudioBank.h"
#include "kit/audio/AudioConfig.h"
#include "platform/audio/AudioMixer.h"
#include "platform/scene/Resources.h"
#include "scenes/audio/GameMixer.h"

namespace tendrio::scenes {
namespace {

using namespace AudioConfig;

/// The pitch spread of noises and voices. Notes get none, so that they stay in key.
constexpr float Loose = 0.05f;

/// An ID that picks from the clips <stem>_1 to <stem>_<takes>. Their loudness is set in their recipes.
struct Effect {
    const char* id;
    const char* stem;
    // A single take still has its number in the clip's name: "gem" with one take plays gem_1.
    int takes = 1;
    // At 0 the pitch does not vary.
    float pitchJitter = 0;
};

// A new ID needs a row here, a row in the families below or a group written by hand. Two IDs may
// share a stem: BaseSFX_GemCollect and Sfx_GemCollect each get a group of their own with the same
// clip. A row that sets the pitch spread must also state its takes, even when there is just one.
constexpr Effect Effects[] = {
    {BaseSFX_WindowClose, "window_close"},
    {BaseSFX_WindowOpen, "window_open"},
    {BaseSFX_CoinCollect, "coin", 3},
    {BaseSFX_CurrencyCollect, "currency"},
    {BaseSFX_GemCollect, "gem"},
    {BaseSFX_AchievementSparkle, "sparkle"},
    {BaseSFX_Notification, "notification"},
    {BaseSFX_ObtainReward, "reward"},
    {BaseSFX_PurchaseComplete, "purchase"},
    {BaseSFX_WhooshMedium, "whoosh_medium"},
    {BaseSFX_WhooshSmall, "whoosh_small"},
    {BaseSFX_ButtonPlayClick, "button_play"},
    {BaseSFX_CoinPackPurchasedSpawn, "coin_pack"},
    {BaseSFX_CurrencyCollectQuick, "currency_quick"},
    {BaseSFX_CurrencyCollectEnd, "currency_end"},
    {Sfx_HookAttach, "hook_attach", 4},
    {Sfx_HookMiss, "hook_miss", 1, Loose},
    {Sfx_HookRelease, "hook_release", 2, Loose},
    {Sfx_PerfectRelease, "perfect"},
    {Sfx_StarCollect, "star", 3},
    {Sfx_GemCollect, "gem"},
    {Sfx_ShieldPickup, "shield_pickup"},
    {Sfx_DoubleShieldPickup, "double_shield_pickup"},
    {Sfx_ShieldBreak, "shield_break", 2},
    {Sfx_CloudStun, "cloud_stun", 3},
    {Sfx_NearMiss, "near_miss", 1, Loose},
    {Sfx_RivalPassed, "rival_passed", 2},
    {Sfx_Death, "death"},
    {Sfx_DeathMeteor, "death_meteor"},
    {Sfx_BiomeChange, "biome_change"},
    {Sfx_NewBest, "new_best"},
    {Sfx_ButtonClick, "button_click"},
    {Sfx_GameStart, "game_start"},
    {Sfx_CountdownTick, "countdown_tick"},
    {Sfx_CountdownGo, "countdown_go"},
    {Sfx_VersusChase, "versus_chase"},
    {Sfx_VersusDefeat, "versus_defeat"},
    {Sfx_Spin360, "spin"},
    {Sfx_Revive, "revive"},
    {Sfx_HazardDestroy, "hazard_destroy", 2, Loose},
    {Sfx_StartDetatch, "start_detach"},
    {Sfx_PowerupDashModeStart, "dash_start"},
    {Sfx_PowerupDashModeEnd, "dash_end"},
    {Sfx_ShieldImpact, "shield_impact", 1, Loose},
    {Sfx_DoubleshieldEnd, "double_shield_end"},
    {Sfx_DoubleshieldImpact, "double_shield_impact", 1, Loose},
    {Ui_NotifyPerfectDoubleShield, "perfect_double_shield"},
    {Sfx_PowerupStarbombActivate, "star_bomb"},
    {Sfx_Rewind, "rewind"},
    {Sfx_RewindGameStart, "rewind_start"},
    {Vo_bump, "vo_bump", 3, Loose},
    {Vo_excite, "vo_excite", 1, Loose},
    {Vo_laugh, "vo_laugh", 1, Loose},
    {Vo_launch, "vo_launch", 1, Loose},
    {Vo_SnoreIn, "vo_snore_in", 1, Loose},
    {Vo_SnoreOut, "vo_snore_out", 1, Loose},
    {Vo_WallBounceDoubleShield, "vo_bump_double_shield", 1, Loose},
};

/// Numbered IDs that each play the clip of their number.
struct Family {
    // Both patterns are filled with the same number, counted from 1 up to and including the count.
    const char* idPattern;
    const char* clipPattern;
    int count;
};

// ID and clip may pad the number differently: the third bubble pop has the ID
// basesfx_ui_bubble_pop_03 but plays bubble_pop_3. The combo family pads both to two digits, so
// its files must be named that way.
constexpr Family Families[] = {
    {"basesfx_ui_bubble_pop_{:02}", "bubble_pop_{}", 8},
    {"sfx_button_appear_{:02}", "button_appear_{}", 3},
    {"vo_star_{}", "vo_star_{}", 5},
    {"combo_{:02}", "combo_{:02}", ComboLadderSteps},
};

std::string ClipPath(std::string_view name) {
    return fmt::format("{}{}", game::AudioBank::SfxResourcePath, name);
}

} // namespace

std::vector<SoundGroup> SoundGroups() {
    const auto effects = Resources::Load<AudioMixerGroup>(Bus::Effects);
    const auto ambience = Resources::Load<AudioMixerGroup>(Bus::Ambience);
    // The loop is held to one voice. The sound that ends it is a group of its own and does not
    // loop.
    std::vector<SoundGroup> groups{
        {.id = Amb_PowerupDashModeLoop,
         .clips = {ClipPath("dash_loop_1")},
         .loop = true,
         .maxVoices = 1,
         .output = ambience},
        {.id = Amb_PowerupDashModeEnd, .clips = {ClipPath("dash_loop_end_1")}, .output = ambience}};

    for (const auto& [id, stem, takes, pitchJitter] : Effects) {
        // The group is added before its clips, so that back() is this group in the loop below.
        // Sfx_HookAttach, with 4 takes, gets hook_attach_1 to hook_attach_4.
        groups.push_back({.id = id, .pitchJitter = pitchJitter, .output = effects});
        for (int take = 1; take <= takes; ++take)
            groups.back().clips.push_back(ClipPath(fmt::format("{}_{}", stem, take)));
    }
    for (const auto& [idPattern, clipPattern, count] : Families) {
        for (int number = 1; number <= count; ++number) {
            // fmt checks a format string at compile time unless it is marked as a runtime one,
            // which these must be because they come from a table. A malformed pattern therefore
            // shows up as an exception when the list is built.
            groups.push_back({.id = fmt::format(fmt::runtime(idPattern), number),
                              .clips = {ClipPath(fmt::format(fmt::runtime(clipPattern), number))},
                              .output = effects});
        }
    }
    return groups;
}

} // namespace tendrio::scenes
