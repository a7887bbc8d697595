/*
 * Answers what an effect sounds like from two layers: the bank's own entries first, then a
 * built-in table for effects that have none. An entry made from the table carries its numbers but
 * no clips, so the stems are fetched apart through StemsFor. SyncEntries rewrites the entries in
 * table order, and PickClip draws from the filled slots of one entry.
 */
#include "game/core/content/AudioBank.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/base/Random.h"

namespace tendrio::game {
namespace {

bool IsFilled(const std::string& clip) {
    return !clip.empty();
}

} // namespace

std::span<const AudioBank::Default> AudioBank::Defaults() {
    // Built at the first call and kept until the program ends, which keeps the returned span
    // valid. The row order is also the order that SyncEntries gives the entries.
    static const Default table[] = {
        {Sfx::HookAttach, 0.9f, {"hook_attach_1", "hook_attach_2", "hook_attach_3", "hook_attach_4"}},
        {Sfx::HookMiss, 0.7f, {"hook_miss_1"}},
        {Sfx::HookRelease, 0.45f, {"hook_release_1", "hook_release_2"}},
        {Sfx::PerfectRelease, 0.9f, {"perfect_1"}},
        {Sfx::StarCollect, 0.8f, {"star_1", "star_2", "star_3"}},
        {Sfx::Spin360, 0.9f, {"star_1", "star_2", "star_3"}, 1.25f},
        {Sfx::GemCollect, 0.9f, {"gem_1"}},
        {Sfx::ShieldPickup, 0.85f, {"shield_pickup_1"}},
        {Sfx::ShieldBreak, 0.95f, {"shield_break_1", "shield_break_2"}},
        {Sfx::CloudStun, 0.95f, {"cloud_stun_1", "cloud_stun_2", "cloud_stun_3"}},
        {Sfx::NearMiss, 0.7f, {"near_miss_1"}},
        {Sfx::WallBounce, 0.6f, {"wall_bounce_1", "wall_bounce_2", "wall_bounce_3"}},
        {Sfx::RivalPassed, 0.85f, {"rival_passed_1", "rival_passed_2"}},
        {Sfx::Death, 0.85f, {"death_1"}},
        {Sfx::DeathMeteor, 0.9f, {"death_meteor_1"}},
        {Sfx::BiomeChange, 0.8f, {"biome_change_1"}, 1.0f, false},
        {Sfx::NewBest, 0.95f, {"new_best_1"}},
        {Sfx::ButtonClick, 1.0f, {"button_click_1"}},
        {Sfx::GameStart, 0.8f, {"game_start_1"}},
        {Sfx::CountdownTick, 0.6f, {"countdown_tick_1"}},
        {Sfx::CountdownGo, 0.9f, {"countdown_go_1"}},
        {Sfx::VersusChase, 0.95f, {"versus_chase_1"}},
        {Sfx::VersusDefeat, 0.8f, {"versus_defeat_1"}},
    };
    return table;
}

AudioBank::Default AudioBank::DefaultFor(Sfx id) {
    const auto table = Defaults();
    const auto row = std::ranges::find(table, id, &Default::Id);
    return row != table.end() ? *row : Default{id};
}

std::vector<std::string> AudioBank::StemsFor(Sfx id) {
    return DefaultFor(id).Stems;
}

AudioBank AudioBank::CreateDefault() {
    AudioBank bank;
    bank.SyncEntries(true);
    return bank;
}

AudioBank::SfxEntry AudioBank::Get(Sfx id) const {
    const auto entry = std::ranges::find(entries, id, &SfxEntry::id);
    return entry != entries.end() ? *entry : SfxEntry::From(DefaultFor(id));
}

std::optional<std::string> AudioBank::MusicFor(std::string_view key) const {
    const auto entry = std::ranges::find(music, key, &MusicEntry::key);
    // An empty key never matches, even if an entry has one.
    if (key.empty() || entry == music.end() || !IsFilled(entry->clip)) return std::nullopt;
    return entry->clip;
}

bool AudioBank::SyncEntries(bool resetTuning) {
    std::vector<SfxEntry> synced;
    for (const Default& row : Defaults()) {
        // Get still reads the old entries, which is why the new list is built apart. Of two
        // entries for one effect only the first survives, and one without a table row is dropped.
        const SfxEntry kept = Get(row.Id);
        synced.push_back(resetTuning ? SfxEntry::From(row) : kept);
        // From gives no clips, so a reset must take them from the old entry.
        synced.back().clips = kept.clips;
    }
    // synced is copied into entries, not moved, so it is still whole for the comparison with the
    // old list. A different order alone counts as a change.
    return std::exchange(entries, synced) != synced;
}

AudioBank::SfxEntry AudioBank::SfxEntry::From(const Default& row) {
    return {.id = row.Id, .enabled = row.Enabled, .volume = row.Volume, .pitch = row.Pitch};
}

bool AudioBank::SfxEntry::HasClips() const {
    return std::ranges::any_of(clips, IsFilled);
}

std::optional<std::string> AudioBank::SfxEntry::PickClip() const {
    std::vector<std::string> filled;
    std::ranges::copy_if(clips, std::back_inserter(filled), IsFilled);
    if (filled.empty()) return std::nullopt;
    // The index is valid only as long as Range leaves out its upper end.
    return filled[Random::Range(0, static_cast<int>(filled.size()))];
}

} // namespace tendrio::game
